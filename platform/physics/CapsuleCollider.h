// A capsule collider.
#pragma once

#include "platform/physics/Collider.h"

namespace palomir {

/// A capsule standing along the object's y axis: `Height` from end to end (never less than
/// twice the radius), `Radius` around it, centred at `Center`.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

} // namespace palomir
