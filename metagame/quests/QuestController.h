// The quest panel: today's quests, the main quest and the daily chests.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <vector>

namespace palomir {

class Popup;
class QuestItem;
class QuestItemView;
class UiImage;
class UiText;
struct DailyChestData;

/// Lists the day's quests with the main quest first, counts the claimed ones in a bar and
/// opens chests by that count. It keeps no state of its own: every opening and claim rebuilds
/// the view from the store. Claims pay the listed amount × 1.1. Main thread only.
class QuestController : public Component {
public:
    static constexpr float REWARD_SCALE = 1.1f;
    static constexpr const char* POPUP_NAME = "Quests";

    /// One chest on screen.
    struct ChestView {
        const DailyChestData* data = nullptr;
        Ref<SceneObject> claimButton;
        Ref<SceneObject> claimedContainer;
        Ref<SceneObject> goButton;
        Ref<SceneObject> goContainer;
    };

    QuestController();

    /// The last panel made.
    static Ref<QuestController> Instance();
    /// A listed amount as quests and chests pay it.
    static int ScaledReward(int amount);

    /// Eases the panel in; it lists today's quests as it opens.
    void Open();
    void Hide();
    void InitView();
    /// Records the claim, then pays it; a stale or unfinished quest pays nothing.
    void ClaimReward(QuestItem& quest);
    void ClaimChest(int chestIndex);
    /// The chest's hint, for two seconds.
    void ShowChestHint(int chestIndex);

    Ref<SceneObject> dailyQuestContainer;
    std::function<Ref<QuestItemView>(Ref<SceneObject>)> rowTemplate;
    std::vector<ChestView> dailyChests;
    Ref<UiImage> dailyQuestProgress;
    Ref<UiText> claimedCountText;
    Ref<Popup> popup;
    std::vector<Ref<QuestItemView>> questItems;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetChestStates(int claimedCount);
};

} // namespace palomir
