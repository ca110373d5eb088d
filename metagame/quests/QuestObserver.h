// Counts the day's quests from world events and tells whether one waits to be claimed.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

namespace palomir {

class QuestItem;
struct QuestCatalogue;

/// Survives scene changes. At its creation it loads the stored progress, chooses the day's
/// five quests (slot i from pool i by the slot's roll), starts counting them and the main
/// quest, and raises "MinutePassed" every minute of real time. Each counted event is saved at
/// once. When the local day changes it stops counting the old quests and chooses the new
/// day's, so a claim always meets the quests the panel shows. Main thread only.
class QuestObserver : public Singleton<QuestObserver> {
public:
    static constexpr float MINUTE_SECONDS = 60.0f;
    static constexpr const char* MINUTE_EVENT = "MinutePassed";

    /// Whether a daily quest has reached its goal and is not claimed.
    static bool IsAnyQuestCompleted();
    /// Raised with `IsAnyQuestCompleted` at every recomputation.
    static Event<bool>& OnAnyQuestCompleteStateChanged();

    /// The quest of a slot for a roll.
    QuestItem* QuestOf(int slot, int roll) const;
    /// Today's quests in slot order, after `EnsureToday`.
    const std::vector<QuestItem*>& DailyTrackingQuest() const { return dailyTrackingQuest; }
    /// Chooses today's quests and starts counting them and the main quest.
    void LoadDailyQuest();
    /// Chooses again when the local day is not the one the quests were chosen on.
    void EnsureToday();
    /// The listener of every quest: counts the event for the quest's slot.
    void QuestProgressUpdate(QuestItem& quest);
    /// Records a claim before it is paid. False when the quest is none of today's or is not
    /// claimable, so the caller must pay nothing.
    bool OnQuestClaimed(QuestItem& quest);
    /// Stops counting every tracked quest and forgets them.
    void ClearQuest();

    std::shared_ptr<const QuestCatalogue> catalogue;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int SlotOf(const QuestItem& quest) const;
    bool IsClaimable(const QuestItem& quest) const;
    void RecomputeCompleted();

    std::vector<QuestItem*> dailyTrackingQuest;
    int trackedDay = 0;
};

} // namespace palomir
