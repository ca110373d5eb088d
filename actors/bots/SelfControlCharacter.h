// A character driven from outside.
#pragma once

#include "actors/bots/BotCharacter.h"

namespace palomir {

/// A character kind with no behaviour of its own, meant to be driven by a controller. It
/// answers none of a character's questions: each raises `std::logic_error`.
class SelfControlCharacter : public BotCharacter {
public:
    const std::vector<OutfitPiece>& CostumeSetIds() const;
    IVelocityProvider* velocityProvider() const;

    // --- IMobilityPropertiesProvider ------------------------------------------------------------
    glm::vec3 Velocity() override;
    float JumpForce() override;
    float Gravity() override;
    bool IsFlyingByAnything() override;
    bool AllowAutoJump() override;
};

} // namespace palomir
