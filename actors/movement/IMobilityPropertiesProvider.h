// What a character hands its movement module.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

/// The owner's wishes, asked by its movement module every physics step.
class IMobilityPropertiesProvider {
public:
    virtual ~IMobilityPropertiesProvider() = default;
    /// The wanted velocity, units a second; only x and z are used.
    virtual glm::vec3 Velocity() = 0;
    virtual float JumpForce() = 0;
    /// Negative, units a second squared.
    virtual float Gravity() = 0;
    virtual bool IsFlyingByAnything() = 0;
    virtual bool AllowAutoJump() = 0;
};

} // namespace palomir
