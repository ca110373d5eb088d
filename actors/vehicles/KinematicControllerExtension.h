// A body's rigid body and box, found once, with settings kept for a kinematic controller.
#pragma once

#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace palomir {

class BoxCollider;
class Collider;
class Rigidbody;

/// At start takes the object's rigid body and the first box collider among its children; the
/// settings are carried for a controller that reads them, and nothing reads them yet. No
/// shipped object carries it.
class KinematicControllerExtension : public Component {
public:
    static constexpr size_t CONTACTS = 5;

    glm::vec3 angularVelocity{0.0f};
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    float groundCheckAngleThreshold = 45.0f;
    uint32_t collisionLayer = 0;
    bool IsGrounded = false;
    std::array<Ref<Collider>, CONTACTS> collidersContact;
    std::array<glm::vec3, CONTACTS> hits{};
    float gravity = 9.81f;
    float stabilizationFactor = 10.0f;

    const Ref<Rigidbody>& Body() const { return rb; }
    const Ref<BoxCollider>& Box() const { return col; }

protected:
    void OnStart() override;

private:
    Ref<Rigidbody> rb;
    Ref<BoxCollider> col;
};

} // namespace palomir
