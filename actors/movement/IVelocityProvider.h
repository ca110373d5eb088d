// What an animator reads of a moving character.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

/// A character's motion as its animator sees it.
class IVelocityProvider {
public:
    virtual ~IVelocityProvider() = default;
    virtual glm::vec3 Velocity() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsSwimming() const = 0;
    virtual bool IsClimbing() const = 0;
    /// The vertical speed last asked while climbing, else 0.
    virtual float ClimbingVelocity() const = 0;
    virtual bool IsJump() const = 0;
};

} // namespace palomir
