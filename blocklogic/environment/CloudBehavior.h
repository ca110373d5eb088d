// A flat cloud that drifts while the day runs, inside a disc around the sky dome.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

/// Moves along its own forward, as fast as the day's clock moves (it comes to rest when the
/// time stands still), and wraps to the opposite side of a disc of radius 330 around the sky
/// dome's centre, 10 blocks inside.
class CloudBehavior : public Component {
public:
    static constexpr float DISC_RADIUS = 330.0f;
    static constexpr float WRAP_INSET = 10.0f;
    static constexpr int MAX_STEP = 100;

    float speed = 1.0f;
    Ref<SceneObject> skyCoord;
    float smoothSpeed = 0.0f;
    float xDistance = 0.0f;
    float zDistance = 0.0f;
    float maxXdistance = 0.0f;
    float maxZdistance = 0.0f;

    /// One frame of drift over `deltaTime` seconds.
    void Drift(float deltaTime);

protected:
    void OnStart() override;
    void OnFrame() override;
};

} // namespace palomir
