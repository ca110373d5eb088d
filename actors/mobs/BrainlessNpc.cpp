/*
 * Moves a character along one fixed direction with its own capsule. Each physics step picks the
 * clip from the velocity left by the step before, rebuilds the velocity from direction and speed,
 * adds gravity or a hop, then turns and moves the capsule. Only the vertical part of the velocity
 * carries over between steps, and only for a walker that does not fly.
 */
#include "actors/mobs/BrainlessNpc.h"

#include "actors/mobs/Steering.h"
#include "foundation/commons/Commons.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr float DIRECTION_EPSILON = 1e-5f;
/// Below this squared speed the walker idles.
constexpr float MOVING_SQUARED = 0.1f;
/// The share of the jump force a hop onto a block takes.
constexpr float JUMP_SHARE = 0.9f;
constexpr float FADE_SECONDS = 0.1f;

} // namespace

void BrainlessNpc::OnStart()
{
    CharacterController* capsule = Owner().GetComponent<CharacterController>();
    if (!capsule) {
        capsule = &Owner().AddComponent<CharacterController>();
    }
    capsule->SetHeight(HEIGHT);
    // Half the height puts the capsule's bottom at the object's origin, so the position is where
    // the feet are.
    capsule->SetCenter({0.0f, HEIGHT * 0.5f, 0.0f});
    characterController = Ref<CharacterController>(*capsule);
    // Chunks carry no collision for characters: without its own boxes it falls through.
    if (!Owner().GetComponent<BlockbaseColliderSystem>()) {
        // The colliders share this capsule, so it has to exist before they are added.
        Owner().AddComponent<BlockbaseColliderSystem>().controller = characterController;
    }
    canAutoJumpNow = true;
    Commons::SetInterval(*this, [this] { canAutoJumpNow = true; }, AUTO_JUMP_REFRESH_SECONDS);
}

void BrainlessNpc::OnPhysicsStep()
{
    Step(Clock::DeltaTime());
}

void BrainlessNpc::Step(float dt)
{
    CharacterController* capsule = characterController.Get();
    if (!capsule) {
        return;
    }
    // The vertical part counts here, so a fall faster than about 0.32 units a second also plays
    // run.
    const ClipTransition& wanted = glm::dot(velocity, velocity) < MOVING_SQUARED ? idle : run;
    if (wanted && wanted.clip != currentState) {
        currentState = wanted.clip;
        if (ClipPlayer* clips = clipPlayer.Get()) {
            clips->Play(wanted.clip, FADE_SECONDS).SetSpeed(wanted.speed);
        }
    }
    isGrounded = capsule->IsGrounded();
    const float length = std::sqrt(glm::dot(direction, direction));
    const glm::vec3 u = length < DIRECTION_EPSILON ? glm::vec3(0.0f) : direction / length;
    // Saved first because the next line overwrites all three parts.
    const float fallSpeed = velocity.y;
    velocity = u * speed;
    if (!canFly) {
        velocity.y = fallSpeed - gravity * dt;
        if (isGrounded) {
            // Fall speed is cleared before the hop is tried, as AutoJump writes its own value into
            // velocity.y.
            velocity.y = 0.0f;
            AutoJump();
        }
    }
    if (glm::dot(velocity, velocity) > MOVING_SQUARED) {
        Steering::TurnTowards(GetTransform(), velocity, dt);
    }
    capsule->Move(velocity * dt);
}

// A launch speed of sqrt(f * g) rises f / 2 units. With the defaults f is 5 * 0.9 = 4.5, so it
// leaves at about 6.6 and peaks near 2.25.
void BrainlessNpc::AutoJump()
{
    if (!canAutoJumpNow) {
        return;
    }
    if (Steering::BlockAhead(GetTransform(), *characterController, velocity)) {
        velocity.y = std::sqrt(jumpForce * JUMP_SHARE * gravity);
    }
}

} // namespace palomir
