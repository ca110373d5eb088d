/*
 * Makes the sky follow the player and the clock. After the world is ready, `OnStart` takes the
 * player's object and sets the clouds moving; until then `OnFrame` does nothing. From then on each
 * frame places the dome at the player's x and z, and eases the pivot towards the direction that
 * `TargetDirection` derives from `DaytimeSystem`.
 */
#include "blocklogic/environment/LunarPhaseSystem.h"

#include "blocklogic/environment/CloudBehavior.h"
#include "blocklogic/environment/DaytimeSystem.h"
#include "foundation/commons/Commons.h"
#include "platform/Time.h"
#include "voxel/world/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

LunarPhaseSystem*& TheInstance()
{
    static LunarPhaseSystem* instance = nullptr;
    return instance;
}

constexpr float FULL_TURN_DEGREES = 360.0f;

} // namespace

LunarPhaseSystem* LunarPhaseSystem::Instance()
{
    return TheInstance();
}

glm::vec3 LunarPhaseSystem::TargetDirection(float normalizedDaytime)
{
    // The minus sign makes the forward axis rise first: t = 0.25 gives -90° and (0, 1, 0), t = 0.5
    // gives (0, 0, -1).
    const float angle = glm::radians(-FULL_TURN_DEGREES * normalizedDaytime);
    return glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
}

void LunarPhaseSystem::OnCreate()
{
    TheInstance() = this;
}

void LunarPhaseSystem::OnDestroy()
{
    // A later instance may have taken the place already, and its registration must survive this
    // one's end.
    if (TheInstance() == this) {
        TheInstance() = nullptr;
    }
}

void LunarPhaseSystem::OnStart()
{
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] {
            isWorldReady = true;
            World* world = World::Instance();
            // With no world or player the reference stays empty, and `OnFrame` keeps returning
            // early.
            playerTransform = world ? world->player : Ref<SceneObject>();
            if (playerTransform) {
                const glm::vec3 p = playerTransform->GetTransform().Position();
                GetTransform().SetPosition({p.x, 0.0f, p.z});
            }
            for (const Ref<CloudBehavior>& cloud : cloudBehaviors) {
                if (cloud) {
                    cloud->speed = 1.0f;
                }
            }
        });
}

void LunarPhaseSystem::OnFrame()
{
    if (!isWorldReady || !playerTransform) {
        return;
    }
    const glm::vec3 p = playerTransform->GetTransform().Position();
    if (SkyBox) {
        SkyBox->GetTransform().SetPosition({p.x, DOME_DEPTH, p.z});
    }
    if (!Center) {
        return;
    }
    Transform& pivot = Center->GetTransform();
    const glm::vec3 direction = TargetDirection(DaytimeSystem::NormalizedDaytime());
    // The pivot's own up, not the world's, keeps the roll continuous as the direction passes
    // overhead; a fixed up would flip it there.
    const glm::vec3 up = pivot.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // Looking along the forward axis (+z) with the pivot's own up; straight along the up
    // direction there is no such rotation, so keep the current one's up turned a little.
    const glm::vec3 safeUp = std::abs(glm::dot(glm::normalize(up), direction)) > 0.999f
                                 ? pivot.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f)
                                 : up;
    targetRotation = glm::quatLookAtLH(direction, safeUp);
    // At speed 1 a frame of 0.02 s covers 2% of the remaining angle. The upper clamp stops a long
    // frame from overshooting the target.
    const float t = std::clamp(Clock::DeltaTime() * RotationSpeed, 0.0f, 1.0f);
    pivot.SetRotation(glm::slerp(pivot.Rotation(), targetRotation, t));
}

} // namespace palomir
