/*
 * Two helpers that keep nothing between calls: a single ray that finds a block to hop, and a turn
 * about y blended into the present rotation.
 */
#include "actors/mobs/Steering.h"

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace palomir::Steering {

namespace {

/// How far past its radius the walker looks for a block to hop.
constexpr float JUMP_REACH = 0.5f;
constexpr float TURN_SECONDS = 0.1f;
constexpr uint32_t OBSTACLES = 1u << BlockbaseColliderSystem::BLOCK_COLLISION_LAYER;

} // namespace

bool BlockAhead(const Transform& transform, const CharacterController& capsule, glm::vec3 velocity)
{
    // The ray starts in the capsule's middle, so its length must include the radius for the reach
    // to count from the side.
    const glm::vec3 origin = transform.Position() + capsule.Center();
    return Physics::Raycast(origin, velocity, capsule.Radius() + JUMP_REACH, OBSTACLES).has_value();
}

void TurnTowards(Transform& transform, glm::vec3 heading, float dt)
{
    // Height is ignored: heading (1, 5, 0) asks for 90 degrees.
    const glm::quat wanted =
        EulerToQuat({0.0f, glm::degrees(std::atan2(heading.x, heading.z)), 0.0f});
    // A share of what is left to turn: 0.02 s gives 0.2, and 0.1 s or more gives 1.
    const float share = std::clamp(dt / TURN_SECONDS, 0.0f, 1.0f);
    transform.SetRotation(glm::slerp(transform.Rotation(), wanted, share));
}

} // namespace palomir::Steering
