/*
 * Builds the quest panel from stored progress and handles its claims. InitView reads today's set,
 * makes a row for each slot that has a quest, sorts the rows, puts the main quest on top and sets
 * the chests and the bar from the number of claimed slots. A successful claim is recorded first,
 * then paid and shown, and InitView runs again so that the screen follows the store. Negative
 * progress in the store means claimed.
 */
#include "metagame/quests/QuestController.h"

#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "metagame/quests/DailyQuest.h"
#include "metagame/quests/MainBuildQuest.h"
#include "metagame/quests/QuestBlueprints.h"
#include "metagame/quests/QuestCatalogue.h"
#include "metagame/quests/QuestItem.h"
#include "metagame/quests/QuestItemView.h"
#include "metagame/quests/QuestObserver.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Popup.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr float HINT_SECONDS = 2.0f;

Ref<QuestController>& Current()
{
    static Ref<QuestController> instance;
    return instance;
}

void ShowRewards(const std::vector<std::pair<Currency, int>>& paid)
{
    std::vector<ReceiveOverlayController::Reward> rewards;
    rewards.reserve(paid.size());
    for (const auto& [currency, amount] : paid) {
        rewards.emplace_back(CurrencyItem::Of(currency).currencyIcon, "x" + std::to_string(amount));
    }
    // The rewards are already paid at this point; without an overlay they are merely not shown.
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
}

} // namespace

Ref<QuestController> QuestController::Instance()
{
    return Current();
}

int QuestController::ScaledReward(int amount)
{
    // With the factor 1.1 a listed 10 pays 11, while a listed 1 gives 1.1 and rounds to 1. The
    // rows get their figure from this function too, so display and payment agree.
    return CommonMath::RoundToEven(static_cast<float>(amount) * REWARD_SCALE);
}

QuestController::QuestController()
{
    // Known from the start, before its first opening creates it.
    Current() = Ref<QuestController>(*this);
}

void QuestController::OnDestroy()
{
    // A newer panel may have taken the place, and an older one must not clear it when it goes.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void QuestController::OnEnable()
{
    InitView();
}

void QuestController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    } else {
        Owner().SetActive(true);
    }
}

void QuestController::Hide()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    } else {
        Owner().SetActive(false);
    }
    // Runs on every call of Hide, including the one made by a quest's go button.
    ServiceManager::ShowInter({});
}

void QuestController::InitView()
{
    QuestObserver* observer = QuestObserver::Instance().Get();
    if (!observer || !observer->catalogue) {
        return;
    }
    // Must come before the set is read, so that the rows show today's quests and not an earlier
    // day's.
    observer->EnsureToday();
    const std::vector<DailyQuest::Slot> set = DailyQuest::GetQuestSet();
    if (SceneObject* container = dailyQuestContainer.Get()) {
        // Goes backwards, so that the indices still to come stay valid even if a child leaves the
        // list.
        for (int i = container->ChildCount() - 1; i >= 0; --i) {
            // Hidden at once: destruction waits for the end of the frame.
            container->Child(i).SetActive(false);
            container->Child(i).Destroy();
        }
    }
    questItems.clear();
    int claimedCount = 0;
    for (int slot = 0; slot < static_cast<int>(set.size()); ++slot) {
        const auto [roll, progress] = set[static_cast<size_t>(slot)];
        // Counted before the check below, so that a claimed slot without a row still counts
        // towards the chests and the bar.
        claimedCount += progress < 0 ? 1 : 0;
        QuestItem* quest = observer->QuestOf(slot, roll);
        if (!quest || !rowTemplate) {
            continue;
        }
        const Ref<QuestItemView> row = rowTemplate(dailyQuestContainer);
        row->Init(*quest, progress, *this);
        questItems.push_back(row);
    }
    // Highest key first: 1 comes before 0.4, and negative keys sink to the end.
    std::sort(questItems.begin(), questItems.end(),
              [](const auto& a, const auto& b) { return a->progressPercent > b->progressPercent; });
    for (const Ref<QuestItemView>& row : questItems) {
        // Each row moves to the end in turn, which leaves the siblings in sorted order: once A, B
        // and C have moved, they stand as A, B, C behind any old children still waiting to go.
        row->Owner().SetSiblingIndex(row->Owner().Parent()->ChildCount() - 1);
    }
    // The main quest leads, whatever its progress; it waits for the catalogue's blueprints.
    MainBuildQuest* main = observer->catalogue->mainQuest.get();
    if (main && rowTemplate && main->CurrentBlueprint()) {
        const Ref<QuestItemView> row = rowTemplate(dailyQuestContainer);
        row->Init(*main, main->CurrentProgress(), *this);
        row->Owner().SetSiblingIndex(0);
        questItems.insert(questItems.begin(), row);
    }
    // The count covers the daily slots alone; claims of the main quest do not open chests.
    SetChestStates(claimedCount);
    if (UiImage* bar = dailyQuestProgress.Get()) {
        Commons::SetFillKeepSlice(
            *bar, static_cast<float>(claimedCount) / static_cast<float>(DailyQuest::QUEST_COUNT),
            true, 0.0f, false);
    }
    if (UiText* text = claimedCountText.Get()) {
        text->SetText(std::to_string(claimedCount) + "/" + std::to_string(DailyQuest::QUEST_COUNT));
    }
}

void QuestController::SetChestStates(int claimedCount)
{
    for (const ChestView& chest : dailyChests) {
        if (!chest.data) {
            continue;
        }
        // The three objects exclude one another, and claimed wins. For an unclaimed chest that
        // needs 3 quests, a count of 2 shows the go button and 3 shows the claim button.
        const bool claimed = DailyQuest::IsChestClaimed(chest.data->requiredQuestCount);
        const bool ready = claimedCount >= chest.data->requiredQuestCount;
        if (SceneObject* o = chest.claimedContainer.Get()) {
            o->SetActive(claimed);
        }
        if (SceneObject* o = chest.claimButton.Get()) {
            o->SetActive(ready && !claimed);
        }
        if (SceneObject* o = chest.goButton.Get()) {
            o->SetActive(!ready && !claimed);
        }
    }
}

void QuestController::ClaimReward(QuestItem& quest)
{
    // Read before the claim, because claiming can move the main quest to its next step, whose
    // reward these calls would then return.
    const Currency currency = quest.RewardType();
    const int value = quest.RewardsValue();
    QuestObserver* observer = QuestObserver::Instance().Get();
    // The claim is stored before the payment, so that a second click or a restart finds it.
    if (observer && observer->OnQuestClaimed(quest)) {
        CurrencyData::UpdateCurrency(currency, ScaledReward(value), true);
        ShowRewards({{currency, ScaledReward(value)}});
    }
    // Runs after a refused claim too, which refreshes a row that was out of date.
    InitView();
}

void QuestController::ClaimChest(int chestIndex)
{
    if (chestIndex < 0 || chestIndex >= static_cast<int>(dailyChests.size())) {
        return;
    }
    const DailyChestData* chest = dailyChests[static_cast<size_t>(chestIndex)].data;
    if (!chest || DailyQuest::IsChestClaimed(chest->requiredQuestCount)) {
        return;
    }
    // Counted from the store again and not taken from the button's state, so a chest that needs 3
    // quests pays nothing at 2.
    int claimedCount = 0;
    for (const auto& [roll, progress] : DailyQuest::GetQuestSet()) {
        claimedCount += progress < 0 ? 1 : 0;
    }
    if (claimedCount < chest->requiredQuestCount) {
        return;
    }
    // Marked and saved before the payment, so that a repeated call stops at the check above and
    // does not pay twice.
    DailyQuest::MarkChestClaimed(chest->requiredQuestCount);
    DailyQuest::SaveProgress();
    std::vector<std::pair<Currency, int>> paid;
    for (const auto& [currency, amount] : chest->rewardList) {
        CurrencyData::UpdateCurrency(currency, ScaledReward(amount), true);
        paid.emplace_back(currency, ScaledReward(amount));
    }
    ShowRewards(paid);
    InitView();
}

void QuestController::ShowChestHint(int chestIndex)
{
    if (chestIndex < 0 || chestIndex >= static_cast<int>(dailyChests.size())) {
        return;
    }
    const Ref<SceneObject> hint = dailyChests[static_cast<size_t>(chestIndex)].goContainer;
    if (!hint) {
        return;
    }
    hint->SetActive(true);
    Commons::SetTimeoutScaledTime(
        *this,
        [hint] {
            // The hint may be gone before the time is up, so the Ref is asked again.
            if (SceneObject* o = hint.Get()) {
                o->SetActive(false);
            }
        },
        HINT_SECONDS);
}

} // namespace palomir
