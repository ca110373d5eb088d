// The sky that turns with the day: the dome under the player, and the sun and moon's pivot.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace palomir {

class CloudBehavior;

/// Keeps the sky dome under the player and turns `Center`, which carries the sun and moon (and
/// the stars), one full turn a day: its forward points at the horizon at the cycle's start,
/// straight up a quarter later. It follows that target gradually, at `RotationSpeed`. One lives
/// in "Main"; the drifting clouds find the dome through `Instance()`.
class LunarPhaseSystem : public Component {
public:
    static constexpr float DOME_DEPTH = -10.0f;

    static LunarPhaseSystem* Instance();

    Ref<SceneObject> Center;
    Ref<SceneObject> SkyBox;
    std::vector<Ref<CloudBehavior>> cloudBehaviors;
    float RotationSpeed = 1.0f;

    /// Where `Center` looks at the given time of the cycle: (0, 0, 1) turned by −360° × t about
    /// the x axis.
    static glm::vec3 TargetDirection(float normalizedDaytime);
    bool IsWorldReady() const { return isWorldReady; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isWorldReady = false;
    Ref<SceneObject> playerTransform;
};

} // namespace palomir
