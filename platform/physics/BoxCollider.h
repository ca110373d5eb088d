// A box collider.
#pragma once

#include "platform/physics/Collider.h"

namespace palomir {

/// A box of `Size`, centred at `Center` in the object's frame; both scale with the object.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 s);

private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

} // namespace palomir
