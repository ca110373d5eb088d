/*
 * Draws the reward anew at each call and stores nothing; within one day the result stays the same.
 */
#include "metagame/quests/SimpleQuestButRandomReward.h"

#include "foundation/math/LocalDate.h"

namespace palomir {

int SimpleQuestButRandomReward::RewardsValue() const
{
    return DateDraw(LocalDate::Now().day, rewardsMin, rewardsMax);
}

} // namespace palomir
