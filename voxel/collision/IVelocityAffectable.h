// What blocks and blasts push.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

/// A mover that outside forces can push.
class IVelocityAffectable {
public:
    virtual ~IVelocityAffectable() = default;
    /// Replaces the outside push.
    virtual void SetVelocity(glm::vec3 velocity) = 0;
    /// Adds to the outside push.
    virtual void AddVelocity(glm::vec3 velocity) = 0;
};

} // namespace palomir
