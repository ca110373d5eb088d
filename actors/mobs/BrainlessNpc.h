// A simple walker for characters that only walk one way.
#pragma once

#include "actors/movement/IVelocityProvider.h"
#include "platform/Scene.h"
#include "platform/animation/ClipTransition.h"
#include "voxel/collision/IVelocityAffectable.h"

#include <glm/vec3.hpp>

#include <memory>

namespace palomir {

class AnimationClip;
class CharacterController;
class ClipPlayer;

/// Walks along the direction its template sets, hopping up a block in the way, falling under
/// gravity unless it flies, and plays idle or run as it moves. Outside pushes replace or add to
/// its velocity. It brings its own capsule and block colliders.
class BrainlessNpc : public Component, public IVelocityProvider, public IVelocityAffectable {
public:
    static constexpr float HEIGHT = 0.9f;
    static constexpr float AUTO_JUMP_REFRESH_SECONDS = 3.0f;

    float speed = 1.0f;
    float gravity = 9.8f;
    float jumpForce = 5.0f;
    bool canFly = false;
    glm::vec3 velocity{0.0f};
    /// Set by the template and never changed.
    glm::vec3 direction{0.0f};
    Ref<ClipPlayer> clipPlayer;
    ClipTransition idle;
    ClipTransition run;

    // --- IVelocityProvider ----------------------------------------------------------------------
    glm::vec3 Velocity() const override { return velocity; }
    bool IsGrounded() const override { return isGrounded; }
    bool IsSwimming() const override { return false; }
    bool IsClimbing() const override { return false; }
    float ClimbingVelocity() const override { return 0.0f; }
    bool IsJump() const override { return false; }

    // --- IVelocityAffectable --------------------------------------------------------------------
    void SetVelocity(glm::vec3 v) override { velocity = v; }
    void AddVelocity(glm::vec3 v) override { velocity += v; }
    glm::vec3 GetVelocity() const { return velocity; }

    /// One step of `dt` seconds; the physics step runs it.
    void Step(float dt);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void AutoJump();

    Ref<CharacterController> characterController;
    std::shared_ptr<AnimationClip> currentState;
    bool isGrounded = true;
    bool canAutoJumpNow = true;
};

} // namespace palomir
