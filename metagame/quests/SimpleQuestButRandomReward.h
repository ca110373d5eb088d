// A counting quest whose reward is drawn from the day of the month.
#pragma once

#include "metagame/quests/SimpleTrackingQuest.h"

namespace palomir {

/// Pays an amount in [x, y) drawn from the day of the month alone.
class SimpleQuestButRandomReward : public SimpleTrackingQuest {
public:
    int RewardsValue() const override;

    int rewardsMin = 0;
    int rewardsMax = 1;
};

} // namespace palomir
