// The mailbox: the player's mails from the server, to read, claim and delete.
#pragma once

#include "metagame/mail/MailData.h"
#include "platform/Event.h"
#include "platform/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class Button;
class MailItem;
class Popup;
class UiText;

/// Fetches the mailbox at start and every 3 minutes; the list of the last good fetch stays
/// until a new good reply replaces it, and this run's reads, claims and deletions carry over
/// into it by mail id, so that a late reply cannot pay a gift twice. Every change of a mail's
/// state is posted to the server. The panel lists the active mails and reads the selected one.
/// Main thread only.
class MailController : public Component {
public:
    static constexpr const char* POPUP_NAME = "Mailbox";
    static constexpr float REFRESH_SECONDS = 180.0f;
    static constexpr float NOTICE_SECONDS = 3.0f;
    static constexpr const char* UPDATE_NOTICE =
        "Some reward is not available in your version, please update the game to claim";

    MailController();
    static Ref<MailController> Instance();
    void Open();

    /// Starts fetching, now and every 3 minutes, on the root object.
    static void Init();
    /// Asks the server for the mailbox unless a request is on its way.
    static void Fetch();
    /// Takes a fetch's reply body: a good one replaces the list.
    static void OnFetched(const std::string& body);
    /// Whether any listed mail is unread or holds an unclaimed gift; raises the change.
    static void ValidateMailState();
    static bool IsThereAnyMailNotRead();
    /// The mails of the last good fetch, none before the first.
    static const std::optional<std::vector<MailData>>& MailList();
    static Event<>& OnMailReadStateChanged();
    static Event<>& OnMailFetched();
    /// Forgets the mailbox and this run's changes, and stops fetching: a new start-up.
    static void Reset();

    void InitView();
    void OnMailItemClicked(MailItem& item);
    void ChangeSelectMail(MailItem* item);
    void ShowCurrentMail();
    void Claim();
    void Delete();
    void ClaimAll();
    void ClaimThenDeleteAll();
    void DeleteRead();
    MailItem* ReadingMail() const;

    std::function<Ref<MailItem>(Ref<SceneObject>)> mailItemTemplate;
    Ref<SceneObject> mailListContainer;
    Ref<SceneObject> noMailText;
    Ref<SceneObject> noContentShowText;
    std::vector<Ref<MailItem>> mailItems;
    Ref<SceneObject> mailViewPanel;
    Ref<UiText> mailContentTxt;
    Ref<UiText> mailTitleTxt;
    Ref<SceneObject> giftContainer;
    /// Builds one gift entry (picture, "x" + amount) under the container.
    std::function<void(Ref<SceneObject>, const std::string&, const std::string&)> giftTemplate;
    Ref<Button> deleteBtn;
    Ref<Button> claimBtn;
    Ref<SceneObject> rewardPanel;
    Ref<Popup> popup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The mail behind a row, found by id in the current list.
    MailData* MailOf(const MailItem& item) const;
    /// Remembers a state set in this run and posts it.
    static void Record(const MailData& mail);
    static void PostStatus(int status, std::vector<std::string> mailIds);
    static void SendNextStatus();

    Ref<MailItem> readingMail;
    Subscription fetched;
};

} // namespace palomir
