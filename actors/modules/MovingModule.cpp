/*
 * Turns a destination into one displacement per physics step and hands it to the capsule that
 * HitboxModule prepared. Sideways motion is worked out afresh each step, while verticalSpeed
 * carries over so that falls gather pace.
 */
#include "actors/modules/MovingModule.h"

#include "actors/modules/HitboxModule.h"
#include "actors/modules/ModuleController.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "voxel/world/World.h"

#include <cmath>

namespace palomir::ModuleSystem {

namespace {

/// Closer than this, a direction has no length.
constexpr float TINY = 1e-5f;

glm::vec3 UnitOrZero(glm::vec3 v)
{
    // A walker standing on its destination gets zero here instead of a division by zero.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length < TINY ? glm::vec3(0.0f) : v / length;
}

} // namespace

std::vector<ModuleType> MovingModule::RequiredModules() const
{
    return {ModuleType::Of<HitboxModule>()};
}

void MovingModule::OnInit()
{
    // The requirement above guarantees that the hitbox has set its capsule by now.
    if (const HitboxModule* hitbox = Controller()->GetModule<HitboxModule>()) {
        characterController = hitbox->characterController;
    }
}

void MovingModule::Perform()
{
    CharacterController* capsule = characterController.Get();
    if (!capsule) {
        return;
    }
    const float dt = Clock::DeltaTime();
    const glm::vec3 p = Controller()->GetTransform().Position();
    // The direction has length 1 in all three axes, so a height difference slows a walker: a
    // target 3 across and 4 up leaves 0.6 of its speed.
    const glm::vec3 u = UnitOrZero(destination - p);
    velocity.x = u.x * speed * dt;
    velocity.z = u.z * speed * dt;
    if (canFly) {
        velocity.y = u.y * speed * dt;
    } else {
        // The fall and the hop are speeds: as displacements they would grow by g·dt each step
        // and a hop would throw the walker some seventy blocks up.
        verticalSpeed -= GRAVITY * dt;
        velocity.y = verticalSpeed * dt;
        // Landing clears the gathered speed, so that the next fall starts from rest.
        if (capsule->IsGrounded()) {
            verticalSpeed = 0.0f;
            velocity.y = 0.0f;
        } else if (StepUpCheck(p)) {
            // About 5.42 units a second. It replaces the fall speed, so a hop is equally strong
            // however long the fall was.
            verticalSpeed = std::sqrt(HOP_SQUARED);
            velocity.y = verticalSpeed * dt;
        }
    }
    capsule->Move(velocity);
}

bool MovingModule::StepUpCheck(glm::vec3 position) const
{
    const glm::vec3 w = UnitOrZero(velocity);
    const glm::vec3 probe = position + velocity + w * characterController->Radius();
    // Rounding treats cells as centred on whole coordinates: 2.4 belongs to cell 2, 2.6 to cell 3.
    const glm::ivec3 cell(std::round(probe.x), std::round(probe.y), std::round(probe.z));
    return glm::vec3(cell) != position && World::CheckForVoxel(cell);
}

} // namespace palomir::ModuleSystem
