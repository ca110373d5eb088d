// One invite quest of the invite panel.
#pragma once

#include "metagame/invites/InviteCatalogue.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

class Button;
class FriendInviteController;
class UiText;

/// A set of conditions (a friend's code entered, friends invited, login days, blocks placed,
/// likes, worlds liked and visited) with a prize, claimed once on this device. Main thread
/// only.
class InviteQuestItem : public Component {
public:
    /// Whether one condition holds now; unknown codes never do.
    static bool IsConditionMet(int condition);
    /// A condition as the player reads it.
    static const char* ConditionText(int condition);

    void InitView(FriendInviteController& panel);
    void ValidateCondition();
    void Claim();
    bool IsClaimable() const;

    const InviteCatalogue::Quest* quest = nullptr;
    Ref<UiText> rewardAmount;
    Ref<UiText> rewardIcon;
    std::vector<Ref<UiText>> conditionTicks;
    Ref<SceneObject> claimedOverlay;
    Ref<Button> claimBtn;
    Ref<SceneObject> noticeDot;
    bool IsCompleteAll = false;
    Ref<FriendInviteController> panel;
};

} // namespace palomir
