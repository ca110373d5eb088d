// How a vehicle moves: a rigid body pushed along its nose and turned by its front wheels.
#pragma once

#include "platform/Scene.h"
#include "voxel/cell/ChunkCoord.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

class BoxCollider;
class InputDirectionProvider;
class Rigidbody;

/// Parked (no controller) the body is kinematic and still. Driven, the steering and the speed
/// follow the controller's wish, the body is pushed forward and turned while its front wheels
/// touch the ground, its pitch and roll are kept within limits, and the chunks around it give
/// it their collision meshes; a step it cannot have them is skipped.
class PhysicsBaseMovingModule : public Component {
public:
    static constexpr float STEERING_RATE = 5.0f;
    static constexpr int SCAN_DISTANCE = 5;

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

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void CheckState();
    void TestGround();
    void Steer(float h);
    void Push();

    Ref<InputDirectionProvider> controller;
    float currentFrontWheelNormalizedAngle = 0.0f;
    float currentSpeed = 0.0f;
    bool isGround = false;
    glm::vec3 currentRotate{0.0f};
    std::vector<ChunkCoord> requestingCoord;
    Subscription colliderClear;
};

} // namespace palomir
