// One row of the quest panel.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class Button;
class QuestController;
class QuestItem;
class UiImage;
class UiText;

/// Shows a quest: icon, name, tag, progress, reward, and Claim, Go or a done mark.
class QuestItemView : public Component {
public:
    /// Fills the row for `quest` at `progress` (negative: claimed).
    void Init(QuestItem& quest, int progress, QuestController& controller);
    /// The claim button.
    void ClaimReward();
    /// The go button: runs the quest's go-action.
    void Go();

    Ref<UiText> icon;
    Ref<UiImage> blockIcon;
    Ref<UiText> questName;
    Ref<UiText> rewardsIcon;
    Ref<UiText> rewardValue;
    Ref<UiText> progressText;
    Ref<UiImage> progressFill;
    Ref<SceneObject> claimButton;
    Ref<SceneObject> goButton;
    Ref<SceneObject> claimedContainer;
    Ref<UiImage> questTagColor;
    Ref<UiText> questTagName;

    QuestItem* questItem = nullptr;
    int progress = 0;
    float progressPercent = 0.0f;

private:
    Ref<QuestController> controller;
};

} // namespace palomir
