/*
 * Throws std::logic_error from each query a character can be asked, through one helper that puts
 * the property's name in the message. The helper never returns, so the methods need no return
 * value.
 */
#include "actors/bots/SelfControlCharacter.h"

#include <stdexcept>

namespace palomir {

namespace {

[[noreturn]] void NotImplemented(const char* property)
{
    // The std::string comes first because two C strings cannot be joined with +.
    throw std::logic_error(std::string("SelfControlCharacter does not implement ") + property);
}

} // namespace

const std::vector<BotCharacter::OutfitPiece>& SelfControlCharacter::CostumeSetIds() const
{
    NotImplemented("CostumeSetIds");
}

IVelocityProvider* SelfControlCharacter::velocityProvider() const
{
    NotImplemented("velocityProvider");
}

glm::vec3 SelfControlCharacter::Velocity()
{
    NotImplemented("Velocity");
}

float SelfControlCharacter::JumpForce()
{
    NotImplemented("JumpForce");
}

float SelfControlCharacter::Gravity()
{
    NotImplemented("Gravity");
}

bool SelfControlCharacter::IsFlyingByAnything()
{
    NotImplemented("IsFlyingByAnything");
}

bool SelfControlCharacter::AllowAutoJump()
{
    NotImplemented("AllowAutoJump");
}

} // namespace palomir
