// What a ray or a cast found.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

namespace palomir {

class Collider;
class Rigidbody;

/// A hit of a ray or a swept shape.
struct RaycastHit {
    /// Where the ray met the surface; for a swept shape, where the shapes first touched.
    glm::vec3 point{0.0f};
    /// The surface normal there, facing the ray.
    glm::vec3 normal{0.0f};
    /// How far the ray or shape travelled before it touched.
    float distance = 0.0f;
    Ref<Collider> collider;
    /// The rigid body that moves the collider, empty when none.
    Ref<Rigidbody> rigidbody;
    /// The triangle hit on a mesh collider, else -1.
    int triangleIndex = -1;
};

} // namespace palomir
