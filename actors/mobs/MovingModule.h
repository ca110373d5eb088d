// How a walking animal moves: its wish direction, gravity, swimming and little jumps.
#pragma once

#include "actors/movement/IVelocityProvider.h"
#include "platform/Scene.h"
#include "voxel/collision/IVelocityAffectable.h"

namespace palomir {

class CharacterController;
class IDirectionProvider;

namespace Mobs {

/// Walks its object along its `IDirectionProvider` at `speed`, falls, floats up in water and
/// hops onto a block in its way. Far from the player it steps less often with longer strides:
/// every physics step within a squared distance of 600, then every 2nd, 3rd and 4th beyond 1200
/// and 3600, refreshed every 3 s. Pushes from outside fade by 5 % a step.
class MovingModule : public Component, public IVelocityProvider, public IVelocityAffectable {
public:
    static constexpr float HEIGHT = 0.9f;
    static constexpr float REFRESH_SECONDS = 3.0f;

    float speed = 1.0f;
    /// Positive downwards.
    float gravity = 9.8f;
    float jumpForce = 5.0f;
    bool canFly = false;

    // --- IVelocityProvider
    glm::vec3 Velocity() const override { return velocity; }
    bool IsGrounded() const override { return isGrounded; }
    bool IsSwimming() const override { return isSwimming; }
    bool IsClimbing() const override { return false; }
    float ClimbingVelocity() const override { return 0.0f; }
    bool IsJump() const override { return false; }

    // --- IVelocityAffectable
    void SetVelocity(glm::vec3 v) override { externalForces = v; }
    void AddVelocity(glm::vec3 v) override { externalForces += v; }

    glm::vec3 ExternalForces() const { return externalForces; }
    /// Physics steps between two moves: 1 to 4.
    int StepThreshold() const { return stepThreshhole; }
    /// Sets the stride from a squared distance to the player.
    void RefreshStepRate(float sqrDistanceToPlayer);
    static int StepThresholdFor(float sqrDistanceToPlayer);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void Step(float dt);
    void AutoJump();

    Ref<CharacterController> characterController;
    IDirectionProvider* directionProvider = nullptr;
    glm::vec3 velocity{0.0f};
    glm::vec3 externalForces{0.0f};
    bool isSwimming = false;
    bool isGrounded = true;
    bool canAutoJumpNow = false;
    int stepCount = 0;
    int stepThreshhole = 1;
};

} // namespace Mobs
} // namespace palomir
