// The hint arrow that points from the player to the nearest milestone still to reach.
#pragma once

#include "community/hint/HintInstance.h"

namespace palomir {

/// While a hint runs, points at the nearest milestone of the tracks whose bars show, stretched
/// to reach it; hidden when there is none or it is closer than 10 cells. Main thread only.
class HintInstanceButPointToNearestMilestone : public HintInstance {
public:
    static constexpr float MIN_SQR_DISTANCE = 100.0f;

    /// The model that shows while the milestone is far enough.
    Ref<SceneObject> renderer;

protected:
    void OnPhysicsStep() override;
};

} // namespace palomir
