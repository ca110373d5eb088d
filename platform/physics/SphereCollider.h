// A sphere collider.
#pragma once

#include "platform/physics/Collider.h"

namespace palomir {

/// A sphere of `Radius` around `Center` in the object's frame; the radius scales with the
/// object's largest scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    float Radius() const { return radius; }
    void SetRadius(float r);

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

} // namespace palomir
