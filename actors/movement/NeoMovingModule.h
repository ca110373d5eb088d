// Moves one character through the voxel world with its capsule.
#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <optional>

#include "actors/movement/IVelocityProvider.h"
#include "platform/Scene.h"
#include "voxel/collision/IVelocityAffectable.h"
#include "voxel/palette/SignalType.h"

namespace palomir {

class BlockFunction;
class CellQuery;
class CharacterController;
class IMobilityPropertiesProvider;

/// Once every physics step: takes the owner's wanted velocity, decides whether the character
/// stands, swims or climbs, applies gravity, pushes and jumps, and moves the capsule. Nothing
/// moves until the chunk under the character holds its cells, and a step longer than
/// `MAX_STEP_SECONDS` is skipped whole.
class NeoMovingModule : public Component, public IVelocityAffectable, public IVelocityProvider {
public:
    /// Outside pushes are capped at this squared speed.
    static constexpr float SQR_MAX_SPEED = 3600.0f;
    static constexpr float MAX_STEP_SECONDS = 0.3f;

    // --- set by the owner ---------------------------------------------------------------------
    Ref<CharacterController> characterController;
    /// The owner's wishes; must outlive the module (it is the owner's own component).
    IMobilityPropertiesProvider* mobilityPropertiesProvider = nullptr;
    /// Where cells are read from; the open world when null.
    const CellQuery* cells = nullptr;
    /// The look direction that a first-person view probes ladders along; nothing in third-person
    /// view, where the last movement decides.
    std::function<std::optional<glm::vec3>()> lookDirection;
    /// Whether slide blocks move this character.
    bool aftectedBySliding = true;
    /// Cleared by a block for the rest of this step to forbid jumping.
    bool canJumpNow = true;
    /// The character whose module this is, as block behaviours see it; nullptr for none.
    IInteractor* interactor = nullptr;
    /// Set by slide and push blocks; cleared on landing.
    bool IsSliding = false;
    /// Pushes from blocks and blasts, decaying each step.
    glm::vec3 externalForces{0.0f};

    // --- IVelocityAffectable --------------------------------------------------------------------
    void SetVelocity(glm::vec3 velocity) override;
    void AddVelocity(glm::vec3 velocity) override;

    // --- IVelocityProvider
    // ------------------------------------------------------------------------
    glm::vec3 Velocity() const override { return calculatedVelocity; }
    bool IsGrounded() const override { return isGrounded; }
    bool IsSwimming() const override { return isSwimming; }
    bool IsClimbing() const override { return isClimbing; }
    float ClimbingVelocity() const override { return climbingVelocityLastFrame; }
    bool IsJump() const override { return isJumping; }

    bool IsGroundedLastFrame() const { return isGroundedLastFrame; }
    bool LastSwimState() const { return lastSwimState; }
    bool IsReady() const { return readyToPlay; }
    /// The displacement asked for in the last step, without its vertical part.
    glm::vec3 DeltaVelocity() const { return deltaVelocity; }
    /// The ceiling that flying stops at.
    int FlyCeiling() const { return chunkHeight; }

    /// A jump from the ground; in water the smaller auto-jump. Nothing while already rising.
    void PerformJump();
    /// The same jump, allowed one step after leaving the ground.
    void CheatingJump();
    /// The hop up a one-block step.
    void AutoJump();
    /// One vertical move of `direction` units a second for this frame's time; upward moves stop
    /// at the fly ceiling.
    void Fly(float direction);
    /// Puts the character at `position` without the capsule resisting.
    void ForceMoveTo(glm::vec3 position);
    void ChangeHitboxBound(float height, float radius);

    /// One step of `dt` seconds; the physics step calls it.
    void Step(float dt);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    const CellQuery& Cells() const;
    Routine WaitForChunk();
    void CalculateVelocityAndMove(float dt);
    /// Tells the behaviour of the cell under the feet that the character stands on it.
    void StepOn(glm::ivec3 cell);
    bool TestGround() const;
    void ProbeAutoJump(float dt);
    /// The jump both jumps share, once the ground allows it: false when it may not jump, when
    /// it is rising already, or in water, where it takes the auto-jump's hop instead.
    bool TakeOff();
    void TestMedium();
    void ApplyGravity(float dt);

    glm::vec3 calculatedVelocity{0.0f};
    glm::vec3 lastVelocity{0.0f};
    glm::vec3 deltaVelocity{0.0f};
    bool isGrounded = false;
    bool isGroundedLastFrame = false;
    bool lastSwimState = false;
    bool isSwimming = false;
    bool isClimbing = false;
    bool isJumping = false;
    bool readyToPlay = false;
    int chunkHeight = 0;
    float climbingVelocityLastFrame = 0.0f;
    glm::vec3 stepedOnBlock{0.0f};
    /// The behaviour of `stepedOnBlock`, a shared asset of the palette, or nullptr.
    BlockFunction* lastStepOnBlockFunction = nullptr;
};

} // namespace palomir
