// What a contact between two solid colliders reports.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace palomir {

class Collider;
class Rigidbody;

/// One point of a contact. The normal points from the other collider toward this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    /// Negative while the shapes overlap.
    float separation = 0.0f;
};

/// A contact as one of its two objects sees it: `other` is the collider it touches.
struct Collision {
    Ref<Collider> collider;
    Ref<Collider> other;
    /// The other's rigid body, empty when it has none.
    Ref<Rigidbody> otherBody;
    /// This side's velocity minus the other's, at the step that reported it.
    glm::vec3 relativeVelocity{0.0f};
    /// The impulse that kept the two apart during the step.
    glm::vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;
};

} // namespace palomir
