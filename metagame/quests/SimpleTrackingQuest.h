// A quest that counts one named world event.
#pragma once

#include "metagame/quests/QuestItem.h"

namespace palomir {

/// Counts every raise of `trackingEventName`; its name shows the goal in place of "{0}".
class SimpleTrackingQuest : public QuestItem {
public:
    int RewardsValue() const override { return rewardsValue; }
    std::string QuestName() const override;
    int Goal() const override { return goal; }
    int OnProgressUpdate() override { return 1; }

    int rewardsValue = 0;
    std::string questName;
    int goal = 1;
};

/// Replaces every "{0}" in `text` by `goal`.
std::string FormatGoal(const std::string& text, int goal);

} // namespace palomir
