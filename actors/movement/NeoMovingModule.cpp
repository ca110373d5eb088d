/*
 * Moves a character through the block world, one physics step at a time. Each step takes the
 * owner's wished x and z, tests the ground, lets the floor block react, reads water and ladders,
 * applies gravity and hands the sum of own velocity and outside pushes to the capsule. Own
 * velocity is rewritten by each step, while pushes live in externalForces and fade. Jumps only set
 * the vertical velocity, which the next step carries out; Fly moves the capsule directly.
 */
#include "actors/movement/NeoMovingModule.h"

#include <cmath>

#include "actors/movement/CellQuery.h"
#include "actors/movement/IMobilityPropertiesProvider.h"
#include "foundation/math/CommonMath.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "voxel/collision/BlockbaseColliderSystem.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockType.h"

namespace palomir {

namespace {

constexpr uint32_t OBSTACLE_LAYERS = 1u << BlockbaseColliderSystem::BLOCK_COLLISION_LAYER;
constexpr float READY_POLL_SECONDS = 0.5f;
// Flying may go this far above the highest cell.
constexpr int FLY_HEADROOM = 10;
constexpr float MAX_PUSH_SPEED = 60.0f;
constexpr float GROUND_RAY_LENGTH = 0.1f;
constexpr float LANDING_SPEED_PER_SECOND = 0.1f;
constexpr float AUTO_JUMP_RAY_HEIGHT = 0.5f;
constexpr float AUTO_JUMP_RAY_EXTRA = 0.55f;
constexpr float STEP_ON_DEPTH = 0.5f;
constexpr float SLIDE_STEER = 0.04f;
constexpr float HEAD_HEIGHT = 1.0f;
constexpr float LADDER_PROBE_REACH = 0.56f;
constexpr float GROUNDED_GRAVITY_FACTOR = 0.5f;
constexpr float WATER_GRAVITY_FACTOR = 0.05f;
constexpr float SWIM_FLY_FACTOR = 0.3f;
constexpr float PUSH_DECAY = 0.93f;
constexpr float SLIDE_PUSH_DECAY = 0.98f;
constexpr float JUMP_FACTOR = -2.0f;
constexpr float AUTO_JUMP_FACTOR = -1.5f;
constexpr float TINY_SQUARED = 1e-10f;

glm::vec3 NormalizedOrZero(glm::vec3 v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

} // namespace

const CellQuery& NeoMovingModule::Cells() const
{
    return cells ? *cells : CellQuery::OfWorld();
}

void NeoMovingModule::OnStart()
{
    readyToPlay = false;
    // Characters meet only the blocks around them, never each other, animals or vehicles: a
    // runner that appears where the player stands must not shove the player.
    if (CharacterController* capsule = characterController.Get()) {
        capsule->SetLayerMask(OBSTACLE_LAYERS);
    }
    chunkHeight = VoxelData::ChunkHeight() + FLY_HEADROOM;
    StartRoutine(WaitForChunk());
}

Routine NeoMovingModule::WaitForChunk()
{
    // The first check comes after one full wait. Until it succeeds Step does nothing, so gravity
    // cannot pull the character down through ground that has not loaded.
    while (!readyToPlay) {
        co_await WaitSeconds(READY_POLL_SECONDS);
        readyToPlay = Cells().IsReadyAt(GetTransform().Position());
    }
}

void NeoMovingModule::OnPhysicsStep()
{
    Step(Clock::DeltaTime());
}

void NeoMovingModule::Step(float dt)
{
    if (!readyToPlay || dt > MAX_STEP_SECONDS || !mobilityPropertiesProvider) {
        return;
    }
    canJumpNow = true;
    CalculateVelocityAndMove(dt);
    // A zero velocity keeps the previous one, which TestMedium uses as the heading for its ladder
    // probe when no look direction is given.
    if (glm::dot(calculatedVelocity, calculatedVelocity) >= TINY_SQUARED) {
        lastVelocity = calculatedVelocity;
    }
    // The decay is per step, not per second: after ten steps a push keeps about 48% of its
    // strength, or 82% while sliding. It must read IsSliding before the grounded branch clears it.
    externalForces *= IsSliding ? SLIDE_PUSH_DECAY : PUSH_DECAY;
    // A slide lasts on the ground only if something sets IsSliding again in the next step, as a
    // floor's OnStepOn can.
    if (isGrounded) {
        IsSliding = false;
        isJumping = false;
    }
    Transform& transform = GetTransform();
    if (const glm::vec3 p = transform.Position(); p.y < 0.0f) {
        ForceMoveTo({p.x, static_cast<float>(VoxelData::ChunkHeight() - 1), p.z});
    }
}

void NeoMovingModule::StepOn(glm::ivec3 cell)
{
    const glm::vec3 feet(cell);
    // The cell is compared as a position, so a new arrival is a change of cell, not of block type:
    // walking over two equal blocks calls OnStepOn twice.
    if (glm::dot(feet - stepedOnBlock, feet - stepedOnBlock) < TINY_SQUARED) {
        // Still on the same cell: only a repeating floor hears every step. A jump that lands
        // on the same cell is no new arrival.
        if (lastStepOnBlockFunction && lastStepOnBlockFunction->IsRepeat()) {
            lastStepOnBlockFunction->OnStepOn(cell, *this);
        }
        return;
    }
    lastStepOnBlockFunction = nullptr;
    stepedOnBlock = feet;
    const BlockType* type = Cells().TypeAt(cell);
    if (type && type->blockFunction) {
        lastStepOnBlockFunction = type->blockFunction.get();
        lastStepOnBlockFunction->OnStepOn(cell, *this);
    }
}

void NeoMovingModule::CalculateVelocityAndMove(float dt)
{
    const glm::vec3 wish = mobilityPropertiesProvider->Velocity();
    calculatedVelocity.x = wish.x;
    calculatedVelocity.z = wish.z;
    isGroundedLastFrame = isGrounded;

    isGrounded = TestGround();
    if (isGrounded) {
        // Ends the fall, so that speed gathered in the air does not build up on the ground. An
        // upward velocity is left alone, or a jump would be cancelled in its first step.
        if (calculatedVelocity.y < 0.0f) {
            calculatedVelocity.y = dt * LANDING_SPEED_PER_SECOND;
        }
        if (externalForces.y < 0.0f) {
            externalForces.y = 0.0f;
        }
        if (!isSwimming) {
            ProbeAutoJump(dt);
        }
        // Half a unit below the feet lies the floor: feet at 64.0 give cell 63, while feet at 64.5
        // on a half-high block give cell 64, the block itself.
        StepOn(CommonMath::FloorToInt(GetTransform().Position() - glm::vec3(0, STEP_ON_DEPTH, 0)));
    }

    if (!aftectedBySliding) {
        // On a sliding floor the wish only steers: 4% of it joins the pushes and own velocity is
        // dropped. With the 0.98 decay a steady wish of 5 builds up towards 10 units a second.
        IsSliding = false;
    } else if (IsSliding) {
        calculatedVelocity.y = 0.0f;
        AddVelocity({calculatedVelocity.x * SLIDE_STEER, 0.0f, calculatedVelocity.z * SLIDE_STEER});
        calculatedVelocity = glm::vec3(0.0f);
    }

    // Taken before TestMedium overwrites isSwimming, so Fly still sees water for one step after
    // the head has left it.
    lastSwimState = isSwimming;
    TestMedium();
    ApplyGravity(dt);

    deltaVelocity = (calculatedVelocity + externalForces) * dt;
    if (characterController) {
        characterController->Move(deltaVelocity);
    }
    deltaVelocity.y = 0.0f;
}

bool NeoMovingModule::TestGround() const
{
    if (characterController && characterController->IsGrounded()) {
        return true;
    }
    return Physics::Raycast(GetTransform().Position(), {0, -1, 0}, GROUND_RAY_LENGTH,
                            OBSTACLE_LAYERS)
        .has_value();
}

void NeoMovingModule::ProbeAutoJump(float dt)
{
    const glm::vec3 position = GetTransform().Position();
    const float reach = glm::length(calculatedVelocity) * dt + AUTO_JUMP_RAY_EXTRA;
    const auto hit = Physics::Raycast(position + glm::vec3(0, AUTO_JUMP_RAY_HEIGHT, 0),
                                      NormalizedOrZero(calculatedVelocity), reach, OBSTACLE_LAYERS);
    if (!hit) {
        return;
    }
    // The hit lies on the block's face, so a step's travel is added to get inside it. Walking
    // towards negative x at 5 with a step of 0.02, a hit at x 5.0 becomes 4.9, cell 4; without it
    // the near cell 5 would be tested. One unit up is the cell that must be open.
    const glm::ivec3 above =
        CommonMath::FloorToInt(hit->point + calculatedVelocity * dt + glm::vec3(0, 1, 0));
    if (Cells().IsOpen(above)) {
        AutoJump();
    }
}

void NeoMovingModule::TestMedium()
{
    const glm::vec3 position = GetTransform().Position();
    const CellQuery& query = Cells();
    const BlockType* head =
        query.TypeAt(CommonMath::FloorToInt(position + glm::vec3(0, HEAD_HEIGHT, 0)));
    isSwimming = head && head->IsLiquid();
    if (isSwimming) {
        return; // a swimmer keeps whatever climbing it had
    }
    const glm::ivec3 feetCell = CommonMath::FloorToInt(position);
    const BlockType* feet = query.TypeAt(feetCell);
    isClimbing = feet && feet->canBeClimbed;
    if (isClimbing) {
        return;
    }
    const std::optional<glm::vec3> look = lookDirection ? lookDirection() : std::nullopt;
    glm::vec3 ahead = look ? *look : lastVelocity;
    // Level: the feet rest a hair above the floor, and a falling or pitched direction would
    // probe the floor under the ladder instead of the ladder.
    ahead.y = 0.0f;
    const glm::vec3 direction = NormalizedOrZero(ahead);
    // From x 5.5 facing positive x the probe reaches 6.06 and tests cell 6; from 5.4 it ends at
    // 5.96, still the feet's own cell, which has already been tested.
    const glm::ivec3 frontCell = CommonMath::FloorToInt(position + direction * LADDER_PROBE_REACH);
    if (frontCell != feetCell) {
        const BlockType* front = query.TypeAt(frontCell);
        isClimbing = front && front->canBeClimbed;
    }
}

void NeoMovingModule::ApplyGravity(float dt)
{
    float gravity = mobilityPropertiesProvider->Gravity();
    // Uses the result of the ground test, before water or a ladder sets isGrounded below. That
    // later setting is what lets PerformJump work from both.
    if (isGrounded) {
        gravity *= GROUNDED_GRAVITY_FACTOR;
    }
    if (isSwimming) {
        isGrounded = true;
        gravity = isClimbing ? 0.0f : gravity * WATER_GRAVITY_FACTOR;
    } else if (isClimbing) {
        isGrounded = true;
        gravity = 0.0f;
    }
    if (mobilityPropertiesProvider->IsFlyingByAnything()) {
        gravity = 0.0f;
    }
    // Without gravity the vertical velocity is held at zero, so climbing and flying up or down
    // come from Fly, or from a push.
    if (gravity == 0.0f) {
        calculatedVelocity.y = 0.0f;
    } else {
        calculatedVelocity.y += gravity * dt;
    }
}

void NeoMovingModule::SetVelocity(glm::vec3 velocity)
{
    externalForces = velocity;
}

void NeoMovingModule::AddVelocity(glm::vec3 velocity)
{
    externalForces += velocity;
    // Only added pushes are capped, keeping their direction; SetVelocity replaces the push at any
    // strength.
    if (glm::dot(externalForces, externalForces) > SQR_MAX_SPEED) {
        externalForces = NormalizedOrZero(externalForces) * MAX_PUSH_SPEED;
    }
}

void NeoMovingModule::PerformJump()
{
    if (isGrounded && TakeOff()) {
        isJumping = true;
    }
}

void NeoMovingModule::CheatingJump()
{
    // Goes by the ground state before the last step, so a jump still works just after walking off
    // an edge. Clearing the flag stops a second one.
    if (isGroundedLastFrame && TakeOff()) {
        isGroundedLastFrame = false;
    }
}

bool NeoMovingModule::TakeOff()
{
    if (!canJumpNow || !mobilityPropertiesProvider) {
        return false;
    }
    // A swimmer gets the weaker upward push, and false tells the callers that no real jump began,
    // so isJumping stays unset.
    if (isSwimming) {
        AutoJump();
        return false;
    }
    if (calculatedVelocity.y > 0.0f) {
        return false;
    }
    isGrounded = false;
    // The speed that rises about JumpForce units: force 1 and gravity -20 give the root of 40,
    // about 6.3. Gravity must not be positive, or the root has no real value. AutoJump's factor
    // reaches three quarters of that height.
    calculatedVelocity.y = std::sqrt(mobilityPropertiesProvider->JumpForce() * JUMP_FACTOR *
                                     mobilityPropertiesProvider->Gravity());
    return true;
}

void NeoMovingModule::AutoJump()
{
    if (!mobilityPropertiesProvider) {
        return;
    }
    calculatedVelocity.y = std::sqrt(mobilityPropertiesProvider->JumpForce() * AUTO_JUMP_FACTOR *
                                     mobilityPropertiesProvider->Gravity());
}

void NeoMovingModule::Fly(float direction)
{
    // Only rising is limited; a character above the ceiling can still come down.
    if (direction > 0.0f && GetTransform().Position().y > static_cast<float>(chunkHeight)) {
        return;
    }
    if (direction > 0.0f && lastSwimState) {
        AutoJump();
    }
    const float speed = isSwimming ? direction * SWIM_FLY_FACTOR : direction;
    if (characterController) {
        characterController->Move({0.0f, speed * Clock::DeltaTime(), 0.0f});
    }
    climbingVelocityLastFrame = isClimbing ? speed : 0.0f;
}

void NeoMovingModule::ForceMoveTo(glm::vec3 position)
{
    if (characterController) {
        characterController->SetEnabled(false);
    }
    // Sets the position outright instead of sweeping there with Move, so blocks on the way do not
    // stop it.
    GetTransform().SetPosition(position);
    if (characterController) {
        characterController->SetEnabled(true);
    }
}

void NeoMovingModule::ChangeHitboxBound(float height, float radius)
{
    if (characterController) {
        characterController->SetHeight(height);
        characterController->SetRadius(radius);
        // Half the height keeps the capsule's bottom at the character's origin, its feet: height
        // 1.8 puts the centre at 0.9.
        characterController->SetCenter({0.0f, height * 0.5f, 0.0f});
    }
}

} // namespace palomir
