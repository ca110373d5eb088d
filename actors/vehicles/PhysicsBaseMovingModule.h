// How a vehicle moves: a rigid body pushed along its nose and turned by its front wheels.
#pragma once

#include "platform/Scene.h"
#include "voxel/cell/ChunkCoord.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

class BoxCollider;
class Collider;
class InputDirectionProvider;
class Rigidbody;

/// Parked (no controller) the body is kinematic and still. Driven, the steering and the speed
/// follow the controller's wish, the body is pushed forward and turned while its front wheels
/// touch the ground, its pitch and roll are kept within limits, and the chunks around it give
/// it their collision meshes; a step it cannot have them is skipped. Driving fast at a step,
/// the visual part tilts up as the step nears and the body takes that tilt over, nose up, when
/// it arrives, so the vehicle climbs onto it. R puts a tipped vehicle back within its limits.
class PhysicsBaseMovingModule : public Component {
public:
    static constexpr float STEERING_RATE = 5.0f;
    static constexpr int SCAN_DISTANCE = 5;
    /// How far ahead of the nose a step is looked for.
    static constexpr float STEP_REACH = 1.34f;
    /// Faster than this, forward, the vehicle makes for a step it meets.
    static constexpr float CLIMB_SPEED = 6.0f;
    static constexpr float STRAIGHTEN_SECONDS = 0.3f;

    float maxSpeed = 10.0f;
    float acceleration = 1.0f;
    float fromWheelMaxAngle = 30.0f;
    float maxAnglePerUnit = 0.1f;
    Ref<Rigidbody> rb;
    Ref<BoxCollider> mainCollider;
    uint32_t colliderLayer = 0;
    /// Vehicle-local point where the front wheels touch the ground.
    glm::vec3 localFrontWheelPos{0.0f};
    glm::vec2 xRotateLimit{-30.0f, 30.0f};
    glm::vec2 zRotateLimit{-20.0f, 20.0f};

    // --- climbing a step: boxes ahead of the nose, triggers that never push anything
    /// Something in it (a wall two blocks high) is no step: the climb gives up.
    Ref<BoxCollider> ignoreBox;
    /// At step height just ahead of the nose; it is cast forward to find the step.
    Ref<BoxCollider> jumpCollider;
    /// The part that tilts while a step nears; its tilt goes over to the body at the step.
    Ref<SceneObject> xVisual;
    /// Pitch of the full tilt, degrees (negative lifts the nose).
    float climbAngle = -25.0f;
    /// Closer than this to the step, the body takes the tilt over.
    float minDistanceToJump = 0.3f;
    glm::vec3 climbColliderSize{2.0f, 1.0f, 2.98f};
    glm::vec3 climbColliderCenter{0.0f, 0.5f, 1.57f};
    glm::vec3 normalColliderSize{2.0f, 1.0f, 4.0f};
    glm::vec3 normalColliderCenter{0.0f, 0.5f, 1.87f};

    InputDirectionProvider* Controller() const;
    /// Setting a controller makes the body simulated; none parks it.
    void SetController(InputDirectionProvider* controller);
    float CurrentAngle() const { return currentFrontWheelNormalizedAngle * fromWheelMaxAngle; }
    float CurrentSpeed() const { return currentSpeed; }
    float SteeringShare() const { return currentFrontWheelNormalizedAngle; }
    bool IsGround() const { return isGround; }

    /// Asks the chunks near the body for their collision meshes; false while one cannot give it.
    bool RequestCollider();
    /// The chunks the four diagonal rays of `scanDistance` cells from `pos` touch, in order.
    static std::vector<ChunkCoord> GetChunkNearby(glm::ivec3 pos, int scanDistance);
    /// Eases pitch and roll back into their limits.
    void RotationRestric();
    /// Moves the steering and the speed toward the wish for a frame of `dt` seconds.
    void FollowWish(float dt);
    /// A physics step of a continuing trigger contact while driven: measures the step ahead,
    /// tilts the visual part when fast, and hands the tilt to the body at the step.
    void ClimbStep();
    /// The visual part's tilt goes over to the body's pitch, and the visual part levels.
    void Jump();
    /// The distance to the step last measured.
    float StepDistance() const { return distance; }
    /// Turns the body to its restricted rotation over `STRAIGHTEN_SECONDS`.
    void Straighten();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void CheckState();
    void TestGround();
    void Steer(float h);
    void Push();
    void Tilt(float share);
    void UseCollider(glm::vec3 size, glm::vec3 centre);

    Ref<InputDirectionProvider> controller;
    float currentFrontWheelNormalizedAngle = 0.0f;
    float currentSpeed = 0.0f;
    bool isGround = false;
    float distance = 0.0f;
    glm::vec3 currentRotate{0.0f};
    std::vector<ChunkCoord> requestingCoord;
    Subscription colliderClear;
};

} // namespace palomir
