/*
 * Fills one row of the quest panel from a quest and its progress, and passes the row's clicks on.
 * Init stores the quest and the panel that ClaimReward and Go use later, and works out
 * progressPercent, by which the panel sorts. The widgets are optional: a missing one is skipped.
 */
#include "metagame/quests/QuestItemView.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "metagame/quests/QuestController.h"
#include "metagame/quests/QuestItem.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "voxel/palette/BlockIcons.h"

#include <algorithm>

namespace palomir {

void QuestItemView::Init(QuestItem& quest, int questProgress, QuestController& owner)
{
    questItem = &quest;
    progress = questProgress;
    controller = Ref<QuestController>(owner);
    // At least 1, as the share below divides by it.
    const int goal = std::max(quest.Goal(), 1);
    // The block's own picture where the icons are loaded, else the quest's symbol.
    const Ref<GlobalData> root = GlobalData::Instance();
    // Stays 0 without icons or root, which also keeps the GetIcon call below from running on a
    // null root.
    const int block = BlockIcons::IsLoaded() && root ? quest.IconBlock() : 0;
    if (UiText* t = icon.Get()) {
        t->SetText(quest.Icon());
        t->Owner().SetActive(block == 0);
    }
    if (UiImage* image = blockIcon.Get()) {
        image->Owner().SetActive(block != 0);
        if (block != 0) {
            image->SetSprite(BlockIcons::For(root->GetIcon(block)));
        }
    }
    if (UiText* t = questName.Get()) {
        t->SetText(quest.QuestName());
    }
    if (UiText* t = rewardsIcon.Get()) {
        t->SetText(CurrencyItem::Of(quest.RewardType()).currencyIcon);
    }
    if (UiText* t = rewardValue.Get()) {
        t->SetText(std::to_string(QuestController::ScaledReward(quest.RewardsValue())));
    }
    // Clamped to the goal on both sides. With goal 10, progress 14 shows as 10/10 with the claim
    // button, 4 shows the go button, and -1 shows as claimed.
    const int shown = std::clamp(progress, -goal, goal);
    if (SceneObject* o = claimButton.Get()) {
        o->SetActive(shown >= goal);
    }
    if (SceneObject* o = goButton.Get()) {
        o->SetActive(shown >= 0 && shown < goal);
    }
    if (SceneObject* o = claimedContainer.Get()) {
        o->SetActive(shown < 0);
    }
    const float percent = static_cast<float>(shown) / static_cast<float>(goal);
    if (UiText* t = progressText.Get()) {
        t->SetText(percent < 0.0f ? std::string("Done")
                                  : std::to_string(shown) + "/" + std::to_string(goal));
    }
    if (UiImage* bar = progressFill.Get()) {
        // A claimed quest has a negative share but shows a full bar.
        Commons::SetFillKeepSlice(*bar, percent < 0.0f ? 1.0f : std::clamp(percent, 0.0f, 1.0f),
                                  true, 0.0f, false);
    }
    if (UiImage* tag = questTagColor.Get()) {
        tag->SetColour(quest.QuestTagColor());
    }
    if (UiText* t = questTagName.Get()) {
        t->SetText(quest.QuestTagName());
    }
    progressPercent = quest.GetProgressPercentFiltered(percent);
}

void QuestItemView::ClaimReward()
{
    if (QuestController* c = controller.Get(); c && questItem) {
        // The claim rebuilds the panel and can discard this row, so nothing here should use the
        // row after the call.
        c->ClaimReward(*questItem);
    }
}

void QuestItemView::Go()
{
    if (questItem) {
        questItem->questGoBehaviour.OnGo();
    }
}

} // namespace palomir
