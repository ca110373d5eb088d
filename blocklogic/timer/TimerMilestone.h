// The start and finish pads of a timed course.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

/// Stepping on a start pad starts the run timer from 0; on a finish pad, ends the run in
/// progress. Only the local player counts.
class TimerMilestone : public BlockFunction {
public:
    bool isEndTimer = false;
    /// The result ranks higher when larger.
    bool isHigherBetter = false;

    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir
