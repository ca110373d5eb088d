/*
 * Decides whether an invite quest is done and pays its prize once. `InitView` draws the prize,
 * then reads the claim from the preferences: a claimed quest is shown as finished, and an open one
 * goes through `ValidateCondition`, which checks the conditions and sets `IsCompleteAll` and the
 * claim button. `Claim` relies on that stored result instead of checking the conditions again, so
 * one of the two must run first. The conditions draw on the invite panel, the achievement
 * counters, the world list and the preferences.
 */
#include "metagame/invites/InviteQuestItem.h"

#include "metagame/achievements/AchivementObserver.h"
#include "metagame/invites/FriendInviteController.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Icons.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr int FEW_LIKES = 30;
constexpr int MANY_LIKES = 150;
constexpr int WORLDS_LIKED = 10;
constexpr size_t WORLDS_VISITED = 15;
constexpr int BLOCKS_PLACED = 300;

// One world has to pass the limit by itself, as likes are not added up across worlds; null entries
// are skipped, and an empty list gives false.
bool AnyWorldLikedMoreThan(int likes)
{
    const auto& worlds = WorldsModel::WorldModels();
    return std::any_of(worlds.begin(), worlds.end(),
                       [&](const auto& world) { return world && world->LikeCount > likes; });
}

// Counts the entries of a comma-separated list by its commas: `4,9,12` has two, so three parts.
// Text without a comma is one part, and a repeated entry counts again.
size_t Parts(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// A prize is a product with a negative cost: -50 reads as `x50`. A cost of zero or more gives
// `x1`.
std::string QuestQuantity(const ProductInfo& product)
{
    return product.CostAmount() < 0 ? "x" + std::to_string(-product.CostAmount()) : "x1";
}

} // namespace

bool InviteQuestItem::IsConditionMet(int condition)
{
    const AchivementObserver::Counters counters = AchivementObserver::Read();
    switch (condition) {
    case 0:
        return FriendInviteController::IsCodeEntered();
    case 1:
        return FriendInviteController::InvitedFriends() > 1;
    case 2:
        return FriendInviteController::InvitedFriends() > 2;
    case 3:
        return counters.loginDay > 1;
    case 4:
        return counters.loginDay > 4;
    case 5:
        return counters.blockPlaced > BLOCKS_PLACED;
    case 6:
        return AnyWorldLikedMoreThan(FEW_LIKES);
    case 7:
        return AnyWorldLikedMoreThan(MANY_LIKES);
    case 8:
        return Prefs::GetInt("worlds_liked_count", 0) > WORLDS_LIKED;
    case 9:
        return Parts(Prefs::GetString("recentWorlds", "1")) > WORLDS_VISITED;
    default:
        return false;
    }
}

// The codes must stay in step with `IsConditionMet`: a code known only there would read as not
// available, and one known only here could never be met.
const char* InviteQuestItem::ConditionText(int condition)
{
    switch (condition) {
    case 0:
        return "Enter a friend's code";
    case 1:
        return "Invite 2 friends";
    case 2:
        return "Invite 3 friends";
    case 3:
        return "Play on 2 days";
    case 4:
        return "Play on 5 days";
    case 5:
        return "Place 300 blocks";
    case 6:
        return "Get 30 likes on a world";
    case 7:
        return "Get 150 likes on a world";
    case 8:
        return "Like 10 worlds";
    case 9:
        return "Visit 15 worlds";
    default:
        return "Not available yet";
    }
}

void InviteQuestItem::InitView(FriendInviteController& owner)
{
    panel = Ref<FriendInviteController>(owner);
    if (!quest) {
        return;
    }
    if (quest->reward) {
        if (UiText* amount = rewardAmount.Get()) {
            amount->SetText(QuestQuantity(*quest->reward));
        }
        if (UiText* icon = rewardIcon.Get()) {
            icon->SetText(quest->reward->Icon());
        }
    }
    const bool claimed =
        Prefs::GetInt(FriendInviteController::QUEST_KEY + std::to_string(quest->questId), 0) == 1;
    // The conditions are not checked again once the prize is claimed, so the ticks stay even if
    // one of them no longer holds.
    if (claimed) {
        for (const Ref<UiText>& tick : conditionTicks) {
            if (UiText* t = tick.Get()) {
                t->SetText(Icons::CHECK);
            }
        }
        if (Button* claim = claimBtn.Get()) {
            claim->SetInteractable(false);
        }
        IsCompleteAll = false;
    } else {
        ValidateCondition();
    }
    if (SceneObject* overlay = claimedOverlay.Get()) {
        overlay->SetActive(claimed);
    }
    // Comes last because `IsClaimable` reads the button that the branches above have set.
    if (SceneObject* dot = noticeDot.Get()) {
        dot->SetActive(IsClaimable());
    }
}

void InviteQuestItem::ValidateCondition()
{
    // Starts as true, so a quest without conditions is complete. The loop does not stop at the
    // first unmet condition, since the other ticks still have to be drawn, and a condition without
    // a tick still counts.
    IsCompleteAll = true;
    for (size_t i = 0; quest && i < quest->conditions.size(); ++i) {
        const bool met = IsConditionMet(quest->conditions[i]);
        if (i < conditionTicks.size()) {
            if (UiText* tick = conditionTicks[i].Get()) {
                tick->SetText(met ? Icons::CHECK : "");
            }
        }
        IsCompleteAll = IsCompleteAll && met;
    }
    if (Button* claim = claimBtn.Get()) {
        claim->SetInteractable(IsCompleteAll);
    }
}

bool InviteQuestItem::IsClaimable() const
{
    const Button* claim = claimBtn.Get();
    return claim && claim->IsInteractable();
}

void InviteQuestItem::Claim()
{
    if (!IsCompleteAll || !quest) {
        return;
    }
    const std::string key = FriendInviteController::QUEST_KEY + std::to_string(quest->questId);
    // A second tap pays nothing.
    if (Prefs::GetInt(key, 0) == 1) {
        return;
    }
    IsCompleteAll = false;
    if (SceneObject* overlay = claimedOverlay.Get()) {
        overlay->SetActive(true);
    }
    if (Button* claim = claimBtn.Get()) {
        claim->SetInteractable(false);
    }
    // Stored before the prize is paid, so a call that comes back here during `Purchase` finds the
    // quest already claimed.
    Prefs::SetInt(key, 1);
    std::vector<ReceiveOverlayController::Reward> rewards;
    if (quest->reward) {
        quest->reward->Purchase();
        rewards.emplace_back(quest->reward->Icon(), QuestQuantity(*quest->reward));
    }
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    if (FriendInviteController* owner = panel.Get()) {
        owner->ReInitViewWithoutCheck();
    }
}

} // namespace palomir
