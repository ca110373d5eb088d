/*
 * Turns a step on a timer pad into a start or end of the run; a step by any other module returns
 * false and touches no timer.
 */
#include "blocklogic/timer/TimerMilestone.h"

#include "blocklogic/data/BlockMeta.h"
#include "blocklogic/timer/TimerHolder.h"

namespace palomir {

bool TimerMilestone::OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule)
{
    if (!BlockMeta::IsLocalPlayer(movingModule)) {
        return false;
    }
    if (isEndTimer) {
        TimerHolder::EndTimer(isHigherBetter);
    } else {
        TimerHolder::StartTimer();
    }
    return true;
}

} // namespace palomir
