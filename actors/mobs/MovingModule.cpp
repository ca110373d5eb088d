/*
 * Turns an animal's wish direction into capsule movement, with gravity, floating and hops over
 * blocks. To spend less on distant animals it runs Step on only some physics steps and makes each
 * run cover the skipped time. A repeating timer sets that rate from the distance to the player,
 * and stepThreshhole carries it to both the skipping and the scaling, so the two must stay in
 * agreement.
 */
#include "actors/mobs/MovingModule.h"

#include "actors/mobs/IDirectionProvider.h"
#include "actors/mobs/Steering.h"
#include "actors/player/Player.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <cmath>

namespace palomir::Mobs {

namespace {

constexpr float DIRECTION_EPSILON = 0.00001f;
constexpr float MOVING_SQUARED = 0.1f;
constexpr float SWIM_LIMIT = 0.5f;
constexpr float FLOAT_SHARE = 0.1f;
constexpr float JUMP_SHARE = 0.5f;
constexpr float FORCE_FADE = 0.95f;

} // namespace

// Takes a squared distance, which saves a root: the limits lie at about 24.5, 34.6 and 60 units.
// The result is how many physics steps pass for each run of Step.
int MovingModule::StepThresholdFor(float d2)
{
    constexpr float NEAR = 600.0f;
    constexpr float MIDDLE = 1200.0f;
    constexpr float FAR = 3600.0f;
    if (d2 < NEAR) {
        return 1;
    }
    if (d2 < MIDDLE) {
        return 2;
    }
    return d2 < FAR ? 3 : 4;
}

void MovingModule::RefreshStepRate(float sqrDistanceToPlayer)
{
    stepThreshhole = StepThresholdFor(sqrDistanceToPlayer);
}

void MovingModule::OnStart()
{
    characterController = Owner().GetComponent<CharacterController>();
    if (!characterController) {
        auto& capsule = Owner().AddComponent<CharacterController>();
        capsule.SetHeight(HEIGHT);
        capsule.SetCenter({0.0f, HEIGHT * 0.5f, 0.0f});
        characterController = capsule;
    }
    directionProvider = Owner().GetComponent<IDirectionProvider>();
}

void MovingModule::OnEnable()
{
    Commons::SetInterval(
        *this,
        [this] {
            canAutoJumpNow = true;
            const Player* player = Player::Instance();
            // With no player the last rate stays in force.
            if (player) {
                const glm::vec3 d = player->GetTransform().Position() - GetTransform().Position();
                RefreshStepRate(glm::dot(d, d));
            }
        },
        REFRESH_SECONDS);
}

void MovingModule::OnPhysicsStep()
{
    if (++stepCount < stepThreshhole) {
        return;
    }
    stepCount = 0;
    Step(Clock::DeltaTime());
}

// Takes the length of one physics step and scales it itself. At a threshold of 3, speed 1 and dt
// 0.02, one move of 0.06 replaces three of 0.02.
void MovingModule::Step(float dt)
{
    CharacterController* controller = characterController.Get();
    if (!controller) {
        return;
    }
    isGrounded = controller->IsGrounded();
    const glm::vec3 wish = directionProvider ? directionProvider->Direction() : glm::vec3(0.0f);
    const float length = std::sqrt(glm::dot(wish, wish));
    const glm::vec3 u = length < DIRECTION_EPSILON ? glm::vec3(0.0f) : wish / length;
    const float fallSpeed = velocity.y;
    velocity = u * speed;
    if (!canFly) {
        velocity.y = fallSpeed;
        const glm::vec3 p = GetTransform().Position();
        // Tests the cell one unit above the origin, so liquid only at its feet does not make it
        // swim.
        isSwimming = World::CheckForVoxelLiquid(CommonMath::FloorToInt(p + glm::vec3(0, 1, 0)));
        if (isGrounded) {
            velocity.y = 0.0f;
            AutoJump();
            // On the ground a downward push is dropped, while an upward one still lifts it.
            externalForces.y = std::max(externalForces.y, 0.0f);
        }
        if (isSwimming) {
            // A fall of -8 is cut to -0.5 on entering liquid, and the small lift below then turns
            // sinking into rising. A hop begun on the bottom is held to 0.5 as well.
            velocity.y = std::clamp(velocity.y, -SWIM_LIMIT, SWIM_LIMIT);
            // Set after the ground branch, so floating counts as grounded for readers without
            // setting off a hop.
            isGrounded = true;
            velocity.y += gravity * dt * FLOAT_SHARE;
        } else {
            velocity.y -= gravity * dt * static_cast<float>(stepThreshhole);
        }
    }
    // Vertical speed is left out, so an animal falling on the spot keeps its facing.
    if (velocity.x * velocity.x + velocity.z * velocity.z > MOVING_SQUARED) {
        Steering::TurnTowards(GetTransform(), velocity, dt * static_cast<float>(stepThreshhole));
    }
    controller->Move((velocity + externalForces) * dt * static_cast<float>(stepThreshhole));
    // Pushes fade with each run of Step, and about half is left after 14 runs.
    externalForces *= FORCE_FADE;
}

void MovingModule::AutoJump()
{
    if (!canAutoJumpNow || !characterController) {
        return;
    }
    if (Steering::BlockAhead(GetTransform(), *characterController, velocity)) {
        // This speed lifts it about a quarter of jumpForce, whatever the gravity.
        velocity.y = std::sqrt(jumpForce * JUMP_SHARE * gravity);
    }
}

} // namespace palomir::Mobs
