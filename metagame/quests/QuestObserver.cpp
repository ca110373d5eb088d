/*
 * Turns world events into daily quest progress and one shared flag that tells whether a quest
 * waits to be claimed. A tracked quest reports to QuestProgressUpdate, which finds the slot by the
 * quest's place in dailyTrackingQuest, updates the stored progress there and refreshes the flag. A
 * claim takes a similar path through OnQuestClaimed. Both call EnsureToday first, because after a
 * change of day the slots belong to other quests.
 */
#include "metagame/quests/QuestObserver.h"

#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/LocalDate.h"
#include "metagame/quests/DailyQuest.h"
#include "metagame/quests/MainBuildQuest.h"
#include "metagame/quests/QuestCatalogue.h"
#include "metagame/quests/QuestItem.h"
#include "platform/Routine.h"

#include <algorithm>

namespace palomir {
namespace {

// Static, so it can be read without an observer; false until the first recomputation.
bool& CompletedFlag()
{
    static bool completed = false;
    return completed;
}

Routine RaiseMinutes(QuestObserver& observer)
{
    const Ref<QuestObserver> self(observer);
    while (true) {
        co_await WaitRealSeconds(QuestObserver::MINUTE_SECONDS);
        WorldEventSystem::Trigger(QuestObserver::MINUTE_EVENT);
        // The observer can be gone after the wait, so it is looked up again each minute. The call
        // lets a change of day be noticed within about a minute even when no quest event comes.
        if (QuestObserver* o = self.Get()) {
            o->EnsureToday();
        }
    }
}

} // namespace

bool QuestObserver::IsAnyQuestCompleted()
{
    return CompletedFlag();
}

Event<bool>& QuestObserver::OnAnyQuestCompleteStateChanged()
{
    static Event<bool> changed;
    return changed;
}

void QuestObserver::OnAwake()
{
    // Progress must be in place before the recomputation below reads it.
    DailyQuest::LoadProgress();
    LoadDailyQuest();
    RecomputeCompleted();
}

void QuestObserver::OnStart()
{
    StartRoutine(RaiseMinutes(*this));
}

void QuestObserver::OnDestroy()
{
    ClearQuest();
    if (catalogue && catalogue->mainQuest) {
        catalogue->mainQuest->StopObserve();
    }
}

QuestItem* QuestObserver::QuestOf(int slot, int roll) const
{
    if (!catalogue || slot < 0 || slot >= static_cast<int>(QuestCatalogue::POOL_COUNT)) {
        return nullptr;
    }
    const QuestCatalogue::Pool& pool = catalogue->pools[static_cast<size_t>(slot)];
    if (pool.empty()) {
        return nullptr;
    }
    // The roll wraps round the pool: 7 in a pool of 3 gives index 1.
    return pool[static_cast<size_t>(roll) % pool.size()].get();
}

void QuestObserver::LoadDailyQuest()
{
    ClearQuest();
    const std::vector<DailyQuest::Slot> set = DailyQuest::GetQuestSet();
    trackedDay = LocalDate::Now().day;
    const auto listener = [self = Ref<QuestObserver>(*this)](QuestItem& quest) {
        if (QuestObserver* o = self.Get()) {
            o->QuestProgressUpdate(quest);
        }
    };
    for (int slot = 0; slot < static_cast<int>(set.size()); ++slot) {
        QuestItem* quest = QuestOf(slot, set[static_cast<size_t>(slot)].first);
        // A slot without a quest still adds a null, so that index and slot stay equal; skipping it
        // would tie the later quests to the wrong progress.
        dailyTrackingQuest.push_back(quest);
        if (quest) {
            quest->StartObserve(*this, listener);
        }
    }
    if (catalogue && catalogue->mainQuest) {
        catalogue->mainQuest->StartObserve(*this, listener);
    }
}

void QuestObserver::EnsureToday()
{
    if (LocalDate::Now().day == trackedDay) {
        return;
    }
    LoadDailyQuest();
    RecomputeCompleted();
}

int QuestObserver::SlotOf(const QuestItem& quest) const
{
    const auto it = std::find(dailyTrackingQuest.begin(), dailyTrackingQuest.end(), &quest);
    return it == dailyTrackingQuest.end() ? -1 : static_cast<int>(it - dailyTrackingQuest.begin());
}

void QuestObserver::QuestProgressUpdate(QuestItem& quest)
{
    // An event after midnight belongs to the new day's quests, not to this one.
    EnsureToday();
    const int slot = SlotOf(quest);
    if (slot < 0) {
        return;
    }
    DailyQuest::UpdateProgress(slot, quest.OnProgressUpdate());
    DailyQuest::SaveProgress();
    // Once a quest waits, further progress need not announce it again. A claim or a new day, which
    // can end that state, recomputes it by itself.
    if (!IsAnyQuestCompleted()) {
        RecomputeCompleted();
    }
}

bool QuestObserver::IsClaimable(const QuestItem& quest) const
{
    // The main quest has no slot and keeps its own progress, so it is asked directly.
    if (&quest == static_cast<const QuestItem*>(catalogue ? catalogue->mainQuest.get() : nullptr)) {
        return catalogue->mainQuest->CurrentProgress() >= quest.Goal();
    }
    const int slot = SlotOf(quest);
    return slot >= 0 && DailyQuest::Progress(slot) >= quest.Goal();
}

bool QuestObserver::OnQuestClaimed(QuestItem& quest)
{
    EnsureToday();
    if (!IsClaimable(quest)) {
        return false;
    }
    const int slot = SlotOf(quest);
    // Past the check above, only the main quest has no slot. The daily flag does not depend on it,
    // so nothing is recomputed.
    if (slot < 0) {
        quest.OnClaim();
        return true;
    }
    DailyQuest::MarkQuestClaimed(slot);
    DailyQuest::SaveProgress();
    RecomputeCompleted();
    return true;
}

// The main quest keeps counting through this; OnDestroy stops it separately.
void QuestObserver::ClearQuest()
{
    for (QuestItem* quest : dailyTrackingQuest) {
        if (quest) {
            quest->StopObserve();
        }
    }
    dailyTrackingQuest.clear();
}

void QuestObserver::RecomputeCompleted()
{
    bool completed = false;
    for (int slot = 0; slot < static_cast<int>(dailyTrackingQuest.size()); ++slot) {
        const QuestItem* quest = dailyTrackingQuest[static_cast<size_t>(slot)];
        completed = completed || (quest && DailyQuest::Progress(slot) >= quest->Goal());
    }
    CompletedFlag() = completed;
    OnAnyQuestCompleteStateChanged().Raise(completed);
}

} // namespace palomir
