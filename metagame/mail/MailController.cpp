/*
 * Keeps the player's mailbox in step with the server and drives the panel that shows it. The list,
 * the red-dot flag, the events and the queue of posts live in one static `State`, so fetching goes
 * on without an open panel. `Init` starts a repeated `Fetch`; `OnFetched` merges a good reply with
 * the states given in this run, and the `fetched` event makes an open panel rebuild its rows.
 * Player actions change the mail in the list, note the new state in `localStates` and queue it for
 * the server.
 */
#include "metagame/mail/MailController.h"

#include "foundation/commons/Commons.h"
#include "metagame/mail/MailItem.h"
#include "metagame/products/ProductInfo.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Popup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <map>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr int STATUS_OK = 200;
constexpr const char* UPDATE_NOTE =
    "<br><size=\"45><i><color=#CF2700>Some reward is not available in your version, please "
    "update the game to claim!";

struct State {
    // Empty until the first good reply, which is different from a mailbox with no mails.
    std::optional<std::vector<MailData>> mailList;
    /// The states this run gave mails, by id: a later reply cannot undo them.
    std::map<std::string, int> localStates;
    Event<> readStateChanged;
    Event<> fetched;
    bool anyNotRead = false;
    bool fetching = false;
    /// State posts go one at a time, in order: a read must not land after a deletion.
    std::deque<std::pair<int, std::vector<std::string>>> posts;
    bool posting = false;
    RoutineHandle refresh;
};

State& S()
{
    static State state;
    return state;
}

Ref<MailController>& Current()
{
    static Ref<MailController> instance;
    return instance;
}

// The pointer goes into the list's own storage, so a change made through it is a change to the
// mailbox. It must not be kept across a fetch, as `OnFetched` replaces the list. Null when nothing
// is loaded or the id is unknown.
MailData* FindMail(const std::string& id)
{
    auto& list = S().mailList;
    if (!list) {
        return nullptr;
    }
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&](const MailData& m) { return m.mail_id == id; });
    return found == list->end() ? nullptr : &*found;
}

std::string GiftText(int amount)
{
    return "x" + std::to_string(amount);
}

std::string IconOf(const ProductInfo* product)
{
    if (!product) {
        return Emoji::QUESTION;
    }
    const std::string icon = product->Icon();
    return icon.empty() ? Emoji::GIFT : icon;
}

/// One mail of a reply; none for an element or a body that does not read.
std::optional<MailData> ReadMail(const Json& element)
{
    // `at` throws on a missing key and `get` on a wrong type, so one bad mail becomes `nullopt`
    // and `OnFetched` can go on with the rest.
    try {
        MailData mail;
        mail.mail_id = element.at("mail_id").get<std::string>();
        mail.status = element.at("status").get<int>();
        const Json& body = element.at("mail");
        mail.content = body.at("content").get<std::string>();
        mail.timeStamp = body.at("timestamp").get<int64_t>();
        if (!mail.Unpack()) {
            return std::nullopt;
        }
        return mail;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

MailController::MailController()
{
    Current() = Ref<MailController>(*this);
}

Ref<MailController> MailController::Instance()
{
    return Current();
}

void MailController::OnDestroy()
{
    // A newer panel may have taken the place already, and its entry must stay.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void MailController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void MailController::Init()
{
    State& s = S();
    Component* root = DataCenter::PersistentOwner();
    // Without an owner nothing is started, so a later call can still do it; once `refresh` is set,
    // further calls do nothing and no second timer runs.
    if (!root || s.refresh) {
        return;
    }
    Fetch();
    // The last good list stays until a good reply replaces it.
    s.refresh = Commons::SetIntervalUnscaledTime(*root, [] { Fetch(); }, REFRESH_SECONDS);
}

void MailController::Fetch()
{
    State& s = S();
    Component* root = DataCenter::PersistentOwner();
    // One request at a time: the timer and `OnEnable` both come here, and an overlapping reply
    // could put an older list over a newer one.
    if (s.fetching || !root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/mails?with=mail+_id,mail_id,timestamp,content&where=user_id+" +
                std::to_string(PlayerGlobalInfo::PlayerId());
    form->method = "GET";
    form->callback = [](const RequestFormData::Reply& reply) {
        S().fetching = false;
        if (reply.status == STATUS_OK) {
            OnFetched(reply.body);
        }
    };
    s.fetching = static_cast<bool>(DataCenter::CommonRequest(*root, std::move(form), API_VERSION));
}

void MailController::OnFetched(const std::string& body)
{
    Json reply;
    if (!JsonText::Parse(body, reply) || !reply.is_object()) {
        Log::Warning("The mailbox reply is not a JSON object");
        return;
    }
    // The mails sit two levels down, at `data.data`. Any other shape returns before the stored
    // list is touched, so the mails already loaded stay.
    const Json* list = nullptr;
    if (const auto data = reply.find("data"); data != reply.end() && data->is_object()) {
        if (const auto inner = data->find("data"); inner != data->end() && inner->is_array()) {
            list = &*inner;
        }
    }
    if (!list) {
        Log::Warning("The mailbox reply holds no list of mails");
        return;
    }
    State& s = S();
    std::vector<MailData> mails;
    for (const Json& element : *list) {
        std::optional<MailData> mail = ReadMail(element);
        if (!mail) {
            Log::Warning("A mail that does not read is left out");
            continue;
        }
        if (const auto local = s.localStates.find(mail->mail_id); local != s.localStates.end()) {
            // Deleted stays deleted; reads and claims of this run are kept.
            mail->mailState = local->second == MailState::Deleted
                                  ? MailState::Deleted
                                  : (mail->mailState | local->second);
        }
        mails.push_back(std::move(*mail));
    }
    // Replaces the whole list at once. Rows survive this because they look their mail up by id.
    s.mailList = std::move(mails);
    ValidateMailState();
    s.fetched.Raise();
}

// An active mail calls for attention while it is unread or has a gift left, so a read mail with an
// unclaimed gift still counts. The event is raised only when the answer flips: going from two
// unread mails to one raises nothing.
void MailController::ValidateMailState()
{
    State& s = S();
    bool any = false;
    if (s.mailList) {
        any = std::any_of(s.mailList->begin(), s.mailList->end(), [](const MailData& m) {
            return m.IsActive() && (!m.IsRead() || m.HasUnclaimedGift());
        });
    }
    if (any != s.anyNotRead) {
        s.anyNotRead = any;
        s.readStateChanged.Raise();
    }
}

bool MailController::IsThereAnyMailNotRead()
{
    return S().anyNotRead;
}

const std::optional<std::vector<MailData>>& MailController::MailList()
{
    return S().mailList;
}

Event<>& MailController::OnMailReadStateChanged()
{
    return S().readStateChanged;
}

Event<>& MailController::OnMailFetched()
{
    return S().fetched;
}

// Stops the timer and forgets the mails and the queued posts; clearing `refresh` is what lets
// `Init` start again. Subscriptions stay.
void MailController::Reset()
{
    State& s = S();
    if (s.refresh) {
        Routines::Stop(s.refresh);
    }
    s.refresh = {};
    s.mailList.reset();
    s.localStates.clear();
    s.anyNotRead = false;
    s.fetching = false;
    s.posts.clear();
    s.posting = false;
}

void MailController::Record(const MailData& mail)
{
    S().localStates[mail.mail_id] = mail.mailState;
    PostStatus(mail.mailState, {mail.mail_id});
}

void MailController::PostStatus(int status, std::vector<std::string> mailIds)
{
    if (mailIds.empty()) {
        return;
    }
    S().posts.emplace_back(status, std::move(mailIds));
    SendNextStatus();
}

void MailController::SendNextStatus()
{
    State& s = S();
    Component* root = DataCenter::PersistentOwner();
    // Sends nothing while a post is under way; its callback calls back here, which is how the
    // queue drains. With no owner, the posts stay queued until the next call.
    if (s.posting || s.posts.empty() || !root) {
        return;
    }
    // Moved into a pair of its own before the pop, which destroys the queue's entry.
    auto [status, mailIds] = std::move(s.posts.front());
    s.posts.pop_front();
    Json body = Json::object();
    body["status"] = status;
    body["mail_ids"] = std::move(mailIds);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/mails/update-status-by-mail-ids";
    form->method = "POST";
    form->body = JsonText::Dump(body);
    form->callback = [](const RequestFormData::Reply& reply) {
        if (reply.status == STATUS_OK) {
            Log::Info("Mail state updated");
        } else {
            Log::Warning("Failed to update mail state: {}", reply.body);
        }
        // Reached after a failure too, so one refused post does not hold up those behind it.
        S().posting = false;
        SendNextStatus();
    };
    s.posting = static_cast<bool>(DataCenter::CommonRequest(*root, std::move(form), API_VERSION));
}

void MailController::OnEnable()
{
    // Subscribed before the fetch, so the reply redraws the panel; until then `InitView` shows the
    // list already loaded.
    fetched = OnMailFetched().Subscribe(*this, [this] { InitView(); });
    // A player who opens the mailbox expects what has just arrived.
    Fetch();
    InitView();
    ShowCurrentMail();
}

void MailController::OnDisable()
{
    OnMailFetched().Unsubscribe(fetched);
}

MailData* MailController::MailOf(const MailItem& item) const
{
    return FindMail(item.mailId);
}

MailItem* MailController::ReadingMail() const
{
    return readingMail.Get();
}

// Rebuilds the rows from the list. The id of the open mail is noted first, as the old rows are
// destroyed, and the new row with that id is selected again. If the mail is gone,
// `ShowCurrentMail` falls back to the hint.
void MailController::InitView()
{
    const std::string selected = readingMail ? readingMail->mailId : std::string();
    for (const Ref<MailItem>& row : mailItems) {
        if (MailItem* item = row.Get()) {
            item->Owner().SetActive(false);
            item->Owner().Destroy();
        }
    }
    mailItems.clear();
    readingMail.Reset();
    const auto& list = S().mailList;
    if (list && mailItemTemplate) {
        for (const MailData& mail : *list) {
            if (!mail.IsActive()) {
                continue;
            }
            const Ref<MailItem> row = mailItemTemplate(mailListContainer);
            if (MailItem* item = row.Get()) {
                item->Init(mail, *this);
                mailItems.push_back(row);
                // A refresh keeps the mail being read open.
                if (mail.mail_id == selected) {
                    readingMail = row;
                    item->SetSelected(true);
                }
            }
        }
    }
    if (SceneObject* empty = noMailText.Get()) {
        empty->SetActive(mailItems.empty());
    }
    ShowCurrentMail();
    ValidateMailState();
}

void MailController::OnMailItemClicked(MailItem& item)
{
    ChangeSelectMail(&item);
    MailData* mail = MailOf(item);
    if (!mail) {
        return;
    }
    // Only the first opening is recorded and posted; reading the mail again sends nothing.
    if (!mail->IsRead()) {
        mail->mailState |= MailState::Read;
        item.RefreshIcon(*mail);
        Record(*mail);
    }
    ValidateMailState();
}

void MailController::ChangeSelectMail(MailItem* item)
{
    if (MailItem* previous = readingMail.Get()) {
        previous->SetSelected(false);
    }
    readingMail = Ref<MailItem>(item);
    if (item) {
        item->SetSelected(true);
    }
    ShowCurrentMail();
    ValidateMailState();
}

// Shows the mail of the selected row, or the hint when there is none. It reads the state without
// changing it, so it must run again after a change to the open mail or to the selection.
void MailController::ShowCurrentMail()
{
    MailItem* item = readingMail.Get();
    const MailData* mail = item ? MailOf(*item) : nullptr;
    if (SceneObject* reader = mailViewPanel.Get()) {
        reader->SetActive(mail != nullptr);
    }
    if (SceneObject* hint = noContentShowText.Get()) {
        hint->SetActive(mail == nullptr);
    }
    if (!mail) {
        return;
    }
    // Tests whether the mail has a gift at all, so the gifts stay on view after they are claimed;
    // the claim button below goes by what is unclaimed.
    if (SceneObject* gifts = rewardPanel.Get()) {
        gifts->SetActive((mail->mailState & MailState::HasGift) != 0);
    }
    if (UiText* text = mailContentTxt.Get()) {
        text->SetText(mail->serializedContent +
                      (mail->HasGiftWithoutProduct() ? UPDATE_NOTE : std::string()));
    }
    if (UiText* title = mailTitleTxt.Get()) {
        title->SetText(mail->title);
    }
    if (SceneObject* gifts = giftContainer.Get()) {
        // Runs backwards, so the indices still to come hold even if a destroyed child leaves at
        // once.
        for (int i = gifts->ChildCount() - 1; i >= 0; --i) {
            gifts->Child(i).SetActive(false);
            gifts->Child(i).Destroy();
        }
        if (giftTemplate) {
            for (const auto& [product, amount] : mail->gifts) {
                giftTemplate(giftContainer, IconOf(product), GiftText(amount));
            }
        }
    }
    // The two buttons take turns: delete is offered only once no gift is waiting in the mail.
    if (Button* claim = claimBtn.Get()) {
        claim->Owner().SetActive(mail->HasUnclaimedGift());
    }
    if (Button* remove = deleteBtn.Get()) {
        remove->Owner().SetActive(!mail->HasUnclaimedGift());
    }
}

void MailController::Claim()
{
    MailItem* item = readingMail.Get();
    MailData* mail = item ? MailOf(*item) : nullptr;
    // A second tap, or a claim already made this run, pays nothing.
    if (!mail || !mail->HasUnclaimedGift()) {
        return;
    }
    // All or nothing: a single gift without a product holds back the others, and the mail stays
    // unclaimed. The loop below also needs this, as it calls `Purchase` on each product untested.
    if (mail->HasGiftWithoutProduct()) {
        StackedNoticeController::Push(UPDATE_NOTICE, NOTICE_SECONDS);
        return;
    }
    std::vector<ReceiveOverlayController::Reward> rewards;
    // Set before anything is paid, so a repeated call is turned away by the check above.
    mail->mailState |= MailState::GiftClaimed | MailState::Read;
    for (const auto& [product, amount] : mail->gifts) {
        rewards.emplace_back(IconOf(product), GiftText(amount));
        product->Purchase(amount);
    }
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    item->RefreshIcon(*mail);
    ShowCurrentMail();
    Record(*mail);
    ValidateMailState();
}

void MailController::Delete()
{
    MailItem* item = readingMail.Get();
    MailData* mail = item ? MailOf(*item) : nullptr;
    if (!mail) {
        return;
    }
    // `InitView` and `ValidateMailState` skip inactive mails, so the entry can stay in the list.
    mail->mailState &= ~MailState::Active;
    S().localStates[mail->mail_id] = MailState::Deleted;
    // Posted at once, so that the next fetch does not bring it back.
    PostStatus(MailState::Deleted, {mail->mail_id});
    item->Owner().SetActive(false);
    ChangeSelectMail(nullptr);
    if (SceneObject* empty = noMailText.Get()) {
        // The deleted row is only hidden and stays in `mailItems`, so the rows still active are
        // what counts.
        empty->SetActive(std::none_of(mailItems.begin(), mailItems.end(), [](const auto& row) {
            return row && row->Owner().ActiveSelf();
        }));
    }
}

namespace {

/// The gifts of every mail with an unclaimed gift, merged by product; mails holding a gift
/// this version lacks are skipped with a notice. `claimed` gets the state each claimed mail
/// takes.
std::vector<std::pair<ProductInfo*, int>>
CollectGifts(std::vector<MailData>& mails, int claimedState, std::vector<std::string>& ids)
{
    // Products are compared by address: mails with 50 and 20 of one product give a single entry of
    // 70.
    std::vector<std::pair<ProductInfo*, int>> merged;
    for (MailData& mail : mails) {
        if (!mail.HasUnclaimedGift()) {
            continue;
        }
        if (mail.HasGiftWithoutProduct()) {
            StackedNoticeController::Push(MailController::UPDATE_NOTICE,
                                          MailController::NOTICE_SECONDS);
            continue;
        }
        for (const auto& [product, amount] : mail.gifts) {
            const auto found = std::find_if(merged.begin(), merged.end(),
                                            [&](const auto& e) { return e.first == product; });
            if (found == merged.end()) {
                merged.emplace_back(product, amount);
            } else {
                found->second += amount;
            }
        }
        // Replaces the whole state rather than adding bits, and does so before `Grant` pays.
        mail.mailState = claimedState;
        ids.push_back(mail.mail_id);
    }
    return merged;
}

std::vector<ReceiveOverlayController::Reward>
Grant(const std::vector<std::pair<ProductInfo*, int>>& merged)
{
    std::vector<ReceiveOverlayController::Reward> rewards;
    for (const auto& [product, amount] : merged) {
        rewards.emplace_back(IconOf(product), product->QuantityToString(amount));
        product->Purchase(amount);
    }
    return rewards;
}

} // namespace

void MailController::ClaimAll()
{
    auto& list = S().mailList;
    if (!list) {
        return;
    }
    std::vector<std::string> ids;
    const auto merged = CollectGifts(*list, MailState::AllClaimed, ids);
    // Noted before paying, so a fetch that returns older states cannot make the gifts claimable
    // again.
    for (const std::string& id : ids) {
        S().localStates[id] = MailState::AllClaimed;
    }
    const auto rewards = Grant(merged);
    if (rewards.empty()) {
        return;
    }
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    for (const Ref<MailItem>& row : mailItems) {
        if (MailItem* item = row.Get()) {
            if (const MailData* mail = MailOf(*item)) {
                item->RefreshIcon(*mail);
            }
        }
    }
    ShowCurrentMail();
    PostStatus(MailState::AllClaimed, std::move(ids));
    ValidateMailState();
}

void MailController::ClaimThenDeleteAll()
{
    auto& list = S().mailList;
    if (!list) {
        return;
    }
    std::vector<std::string> ids;
    const auto merged = CollectGifts(*list, MailState::Deleted, ids);
    for (const std::string& id : ids) {
        S().localStates[id] = MailState::Deleted;
    }
    const auto rewards = Grant(merged);
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    // The rows are rebuilt, not just their icons, since the claimed mails leave the list; skipped
    // mails and those without a gift to claim keep their rows.
    InitView();
    // Claimed and gone for the server too, or the next fetch would pay them again.
    PostStatus(MailState::Deleted, std::move(ids));
}

void MailController::DeleteRead()
{
    auto& list = S().mailList;
    if (!list) {
        return;
    }
    std::vector<std::string> ids;
    for (MailData& mail : *list) {
        // Takes only mails that need nothing more from the player: unread ones and those with a
        // gift waiting are kept.
        if (mail.IsRead() && !mail.HasUnclaimedGift()) {
            mail.mailState = MailState::Deleted;
        }
        if (mail.mailState == MailState::Deleted) {
            S().localStates[mail.mail_id] = MailState::Deleted;
            ids.push_back(mail.mail_id);
        }
    }
    // Let go before the rebuild, which would otherwise select the open mail again if it was kept.
    ChangeSelectMail(nullptr);
    InitView();
    PostStatus(MailState::Deleted, std::move(ids));
}

} // namespace palomir
