/*
 * Drives a vehicle on two clocks. Each frame eases steering and speed toward the controller's
 * wish; each physics step first needs the collision meshes of the nearby chunks, then tests the
 * ground, limits pitch and roll and, on the ground, turns and pushes the body. Trigger contacts
 * run the step climb apart from this, using the pitch that the last physics step left in
 * currentRotate. Without a controller, frames and physics steps do nothing and the body stays
 * kinematic.
 */
#include "actors/vehicles/PhysicsBaseMovingModule.h"

#include "actors/vehicles/InputDirectionProvider.h"
#include "foundation/math/CommonMath.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

const std::array<glm::ivec3, 4> DIRECTIONS{
    glm::ivec3{1, 0, 1}, {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}};
// The ground cast starts 0.01 up and reaches 0.02, so it finds ground up to 0.01 below the box.
constexpr float GROUND_LIFT = 0.01f;
constexpr float GROUND_REACH = 0.02f;
// Starting 0.2 above the wheel point and reaching 0.3, the ray accepts ground down to 0.1 below
// that point.
constexpr float WHEEL_RAY_LIFT = 0.2f;
constexpr float WHEEL_RAY_REACH = 0.3f;
constexpr float PUSH_TILT = 0.8f;
constexpr float TINY = 1e-5f;
constexpr float ROTATION_TINY = 1e-10f;
constexpr float GROUND_PITCH = 0.1f;
constexpr float HALF_TURN = 180.0f;
/// A climb starts only from about level: not pitched down, nor already steeply up.
constexpr float CLIMB_MOST_DOWN = 0.1f;
constexpr float CLIMB_MOST_UP = -30.0f;
constexpr float NO_TILT = 0.1f;

struct WorldBox {
    glm::vec3 centre;
    glm::vec3 half;
    glm::quat rotation;
};

WorldBox Of(const BoxCollider& box)
{
    const Transform& t = box.GetTransform();
    return {t.TransformPoint(box.Center()), box.Size() * 0.5f, t.Rotation()};
}

bool Overlaps(const BoxCollider* box, uint32_t layers)
{
    // A missing box counts as touching nothing, so without an ignoreBox no wall is ever seen.
    if (!box) {
        return false;
    }
    const WorldBox w = Of(*box);
    return !Physics::OverlapBox(w.centre, w.half, w.rotation, layers).empty();
}

// Brings angles above 180 below zero so that they compare with limits around level: 350 gives -10,
// 180 stays 180.
float Signed(float degrees)
{
    return degrees > HALF_TURN ? degrees - 2.0f * HALF_TURN : degrees;
}

} // namespace

InputDirectionProvider* PhysicsBaseMovingModule::Controller() const
{
    return controller.Get();
}

void PhysicsBaseMovingModule::SetController(InputDirectionProvider* c)
{
    controller = Ref<InputDirectionProvider>(c);
    CheckState();
}

void PhysicsBaseMovingModule::CheckState()
{
    if (Rigidbody* body = rb.Get()) {
        body->SetKinematic(!controller);
        if (!controller) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
}

void PhysicsBaseMovingModule::OnStart()
{
    if (Rigidbody* body = rb.Get()) {
        body->SetKinematic(true);
    }
    // Makes the body simulated again if a controller was set before the start.
    CheckState();
}

void PhysicsBaseMovingModule::OnEnable()
{
    // Forgetting a cleared chunk makes the next RequestCollider ask for its mesh again while it is
    // still near.
    colliderClear = Chunk::OnChunkColliderClear().Subscribe(
        *this, [this](ChunkCoord coord) { std::erase(requestingCoord, coord); });
}

void PhysicsBaseMovingModule::OnDisable()
{
    Chunk::OnChunkColliderClear().Unsubscribe(colliderClear);
}

void PhysicsBaseMovingModule::OnFrame()
{
    if (!controller) {
        return;
    }
    FollowWish(Clock::DeltaTime());
    if (Input::GetKeyDown(Key::R)) {
        Straighten();
    }
}

void PhysicsBaseMovingModule::Straighten()
{
    // The target is currentRotate as RotationRestric last left it, not a pose worked out here.
    Tween::Rotate(Owner(), EulerToQuat(currentRotate), STRAIGHTEN_SECONDS);
}

void PhysicsBaseMovingModule::OnTriggerStay(Collider&)
{
    if (controller) {
        ClimbStep();
    }
}

void PhysicsBaseMovingModule::OnTriggerExit(Collider&)
{
    // Runs for a parked vehicle too, so a tilt does not stay on the visual part once contact ends.
    Jump();
}

void PhysicsBaseMovingModule::UseCollider(glm::vec3 size, glm::vec3 centre)
{
    if (BoxCollider* box = mainCollider.Get()) {
        box->SetSize(size);
        box->SetCenter(centre);
    }
}

void PhysicsBaseMovingModule::Tilt(float share)
{
    if (SceneObject* visual = xVisual.Get()) {
        visual->GetTransform().SetLocalRotation(glm::slerp(
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EulerToQuat({climbAngle, 0.0f, 0.0f}), share));
    }
}

void PhysicsBaseMovingModule::ClimbStep()
{
    // Restored before any exit below; only the fast approach shortens the box again, so the short
    // box lasts no longer than the approach.
    UseCollider(normalColliderSize, normalColliderCenter);
    if (currentRotate.x > CLIMB_MOST_DOWN || currentRotate.x < CLIMB_MOST_UP) {
        return;
    }
    // With something in ignoreBox nothing is measured: control falls to Jump, which passes on a
    // tilt already shown or does nothing when the visual part is level.
    if (!Overlaps(ignoreBox.Get(), colliderLayer)) {
        const glm::vec3 forward = GetTransform().Forward();
        const Rigidbody* body = rb.Get();
        const glm::vec3 v = body ? body->Velocity() : glm::vec3(0.0f);
        const bool fast = glm::dot(v, forward) > 0.0f && glm::length(v) > CLIMB_SPEED;
        const BoxCollider* box = jumpCollider.Get();
        if (!box) {
            return;
        }
        const WorldBox w = Of(*box);
        const auto hit =
            Physics::BoxCast(w.centre, w.half, forward, w.rotation, STEP_REACH, colliderLayer);
        if (hit) {
            distance = glm::distance(hit->point, box->ClosestPoint(hit->point));
            if (fast) {
                UseCollider(climbColliderSize, climbColliderCenter);
                // The share is 1 - distance / STEP_REACH: at 1.34 it is 0, at 0.67 it is 0.5, so a
                // climbAngle of -25 shows as -12.5.
                Tilt(std::clamp((distance - STEP_REACH) / -STEP_REACH, 0.0f, 1.0f));
            }
            // Still too far for the body to tilt. Just under the default 0.3 the share is about
            // 0.78, so a fast vehicle hands over about -19.4 degrees.
            if (distance >= minDistanceToJump) {
                return;
            }
        } else {
            // No cast hit means either open ground, which ends here, or a box already inside the
            // step, which counts as arrival with the full tilt.
            if (!Overlaps(box, colliderLayer)) {
                return;
            }
            if (fast) {
                Tilt(1.0f);
            }
        }
    }
    Jump();
}

void PhysicsBaseMovingModule::Jump()
{
    SceneObject* visual = xVisual.Get();
    if (!visual) {
        return;
    }
    const float p = visual->GetTransform().LocalEulerAngles().x;
    if (std::abs(p) < NO_TILT) {
        return;
    }
    Transform& t = GetTransform();
    const glm::vec3 e = t.EulerAngles();
    // The body gains the pitch the visual part loses on the next line, so the drawn vehicle does
    // not jump. Doing only one of the two would double or drop the tilt.
    t.SetEulerAngles({p + e.x, e.y, e.z});
    visual->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PhysicsBaseMovingModule::FollowWish(float dt)
{
    const glm::vec2 wish = controller ? controller->Direction() : glm::vec2(0.0f);
    // Closes a share of the gap: at dt 0.02 the share is 0.1, and from dt 0.2 on the clamp lands
    // on the wish instead of passing it.
    currentFrontWheelNormalizedAngle +=
        (wish.x - currentFrontWheelNormalizedAngle) * std::clamp(STEERING_RATE * dt, 0.0f, 1.0f);
    currentSpeed += (wish.y * maxSpeed - currentSpeed) * std::clamp(acceleration * dt, 0.0f, 1.0f);
}

std::vector<ChunkCoord> PhysicsBaseMovingModule::GetChunkNearby(glm::ivec3 pos, int scanDistance)
{
    std::vector<ChunkCoord> chunks;
    for (const glm::ivec3& d : DIRECTIONS) {
        // Starts at 1, so `pos` itself is not sampled; with 5 the first ray visits offsets (1,0,1)
        // to (5,0,5). Height stays the same, and a chunk met twice is listed once.
        for (int i = 1; i <= scanDistance; ++i) {
            const ChunkCoord coord = World::GetChunkCoordFromVector3(glm::vec3(pos + i * d));
            if (std::find(chunks.begin(), chunks.end(), coord) == chunks.end()) {
                chunks.push_back(coord);
            }
        }
    }
    return chunks;
}

bool PhysicsBaseMovingModule::RequestCollider()
{
    const std::vector<ChunkCoord> nearby =
        GetChunkNearby(CommonMath::FloorToInt(GetTransform().Position()), SCAN_DISTANCE);
    // Chunks already granted are not asked again, so a vehicle staying among them costs only this
    // lookup.
    const bool held = std::all_of(nearby.begin(), nearby.end(), [&](ChunkCoord c) {
        return std::find(requestingCoord.begin(), requestingCoord.end(), c) !=
               requestingCoord.end();
    });
    if (held) {
        return true;
    }
    for (const ChunkCoord& coord : nearby) {
        Chunk* chunk = World::LookupChunk(coord);
        // A chunk not streamed in yet has nothing to give: wait for it like an unready one.
        if (!chunk || !chunk->RequestColliderMesh()) {
            return false;
        }
    }
    // Recorded only after all have agreed: one refusal leaves the old list, and the next step asks
    // for the whole set again. Chunks left behind drop out here.
    requestingCoord = nearby;
    return true;
}

void PhysicsBaseMovingModule::OnPhysicsStep()
{
    if (!controller || !RequestCollider()) {
        return;
    }
    // Must come first: RotationRestric, and the choice to steer and push, use the isGround it
    // sets. Pitch and roll are limited in the air as well.
    TestGround();
    RotationRestric();
    if (!isGround) {
        return;
    }
    const float h = Clock::DeltaTime();
    Steer(h);
    Push();
}

void PhysicsBaseMovingModule::TestGround()
{
    const BoxCollider* box = mainCollider.Get();
    if (!box) {
        isGround = false;
        return;
    }
    const Transform& t = box->GetTransform();
    const glm::vec3 centre = t.TransformPoint(box->Center());
    const glm::vec3 half = box->Size() * 0.5f;
    const glm::quat rotation = t.Rotation();
    // The overlap test also counts a box that already touches or sinks into the ground.
    isGround = Physics::BoxCast(centre + glm::vec3(0, GROUND_LIFT, 0), half, {0, -1, 0}, rotation,
                                GROUND_REACH, colliderLayer)
                   .has_value() ||
               !Physics::OverlapBox(centre, half, rotation, colliderLayer).empty();
}

void PhysicsBaseMovingModule::RotationRestric()
{
    Transform& t = GetTransform();
    const glm::vec3 e = t.EulerAngles();
    // Written even when no correction follows, because ClimbStep and Straighten read it.
    currentRotate = {Signed(e.x), Signed(e.y), Signed(e.z)};
    // On the ground the target lies 0.1 degree further nose down than the clamped pitch, so a
    // correction is normally due even within the limits.
    const float x = std::clamp(currentRotate.x, xRotateLimit.x, xRotateLimit.y) +
                    (isGround ? GROUND_PITCH : 0.0f);
    const float z = std::clamp(currentRotate.z, zRotateLimit.x, zRotateLimit.y);
    const float dx = x - currentRotate.x;
    const float dz = z - currentRotate.z;
    if (dx * dx + dz * dz < ROTATION_TINY) {
        return;
    }
    // Eases rather than snaps: a roll of 30 against a limit of 20 becomes 29 after a step of 0.02
    // s.
    const float share = std::clamp(STEERING_RATE * Clock::DeltaTime(), 0.0f, 1.0f);
    currentRotate.x += dx * share;
    currentRotate.z += dz * share;
    t.SetEulerAngles(currentRotate);
}

void PhysicsBaseMovingModule::Steer(float h)
{
    Transform& t = GetTransform();
    const glm::vec3 wheels = t.TransformPoint(localFrontWheelPos) + glm::vec3(0, WHEEL_RAY_LIFT, 0);
    if (!Physics::Raycast(wheels, {0, -1, 0}, WHEEL_RAY_REACH, colliderLayer)) {
        return;
    }
    // Turning scales with speed, so a standing vehicle does not turn and a reversing one turns the
    // other way. At speed 10, full steering and the default 0.1, this is 10 degrees, of which a
    // step of 0.02 s applies a tenth.
    const glm::quat turn = EulerToQuat(
        {0.0f, currentSpeed * maxAnglePerUnit * currentFrontWheelNormalizedAngle, 0.0f});
    const glm::quat local = t.LocalRotation();
    t.SetLocalRotation(glm::slerp(local, turn * local, std::clamp(STEERING_RATE * h, 0.0f, 1.0f)));
}

void PhysicsBaseMovingModule::Push()
{
    Rigidbody* body = rb.Get();
    if (!body) {
        return;
    }
    glm::vec3 f = GetTransform().Forward();
    // Flattens the push on slopes; normalizing afterwards keeps its strength at currentSpeed, and
    // a vanishing direction gives no force.
    f.y *= PUSH_TILT;
    const float length = glm::length(f);
    f = length <= TINY ? glm::vec3(0.0f) : f / length;
    body->AddForce(f * currentSpeed, ForceMode::Force);
    const glm::vec3 v = body->Velocity();
    const glm::vec2 flat{v.x, v.z};
    // Caps horizontal speed only, leaving falls and climbs alone: with a maximum of 10, (9, -3,
    // 12) has a flat speed of 15 and becomes (6, -3, 8).
    if (glm::dot(flat, flat) > maxSpeed * maxSpeed) {
        const glm::vec2 capped = glm::normalize(flat) * maxSpeed;
        body->SetVelocity({capped.x, v.y, capped.y});
    }
}

} // namespace palomir
