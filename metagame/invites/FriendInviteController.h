// The invite panel: the player's code, a friend's code, milestones and invite quests.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

class Button;
struct InviteCatalogue;
class InviteQuestItem;
class Popup;
class TextField;
class UiText;

/// Shows the player's invite code, takes a friend's code once, and pays a prize at each number
/// of friends who entered the player's code and for each invite quest done. What the server
/// says (code entered, friends invited) is asked each time the panel opens; claims are kept
/// in the preferences. Main thread only.
class FriendInviteController : public Component {
public:
    static constexpr const char* POPUP_NAME = "Invites";
    static constexpr const char* FEATURE_SETTING = "invite_feature";
    static constexpr const char* MILESTONE_KEY = "invite_milestone_";
    static constexpr const char* QUEST_KEY = "inviteQuest_";
    static constexpr const char* CODE_CHECK = "codeCheck";
    static constexpr float NOTICE_SECONDS = 2.0f;

    /// One milestone of the track, as the view built it.
    struct MilestoneView {
        Ref<Button> rewardBtn;
        Ref<SceneObject> claimedOverlay;
        Ref<SceneObject> node;
        Ref<SceneObject> path;
        Ref<UiText> rewardIcon;
        Ref<UiText> rewardText;
    };

    FriendInviteController();
    static Ref<FriendInviteController> Instance();
    void Open();

    static bool IsCodeEntered();
    static int InvitedFriends();
    static bool IsThereAnyThingToClaim();
    static void SetThereAnyThingToClaim(bool claimable);
    static Event<>& OnClaimStateChanged();
    /// The player's own code.
    static std::string MyCode();
    static void ResetForTests();

    void CopyCode();
    void OnInputChange();
    void SubmitCode();
    void Claim(size_t index);
    void ReInitViewWithoutCheck();
    void SetEnterCodeState(bool entered);
    void InitReward();
    void InitInviteQuestView();

    std::shared_ptr<const InviteCatalogue> catalogue;
    Ref<SceneObject> enterCodeField;
    Ref<UiText> myCodeText;
    Ref<UiText> invitedText;
    Ref<TextField> codeInput;
    Ref<UiText> errorText;
    std::vector<MilestoneView> milestones;
    std::vector<Ref<InviteQuestItem>> inviteQuestItems;
    Ref<Popup> popup;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowError(const std::string& text);
};

} // namespace palomir
