// The kinds of signal that reach a block's behaviour.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace palomir {

/// Flags: a behaviour tests one kind with equality, a set of accepted kinds with a bitwise and.
enum class SignalType : uint8_t {
    None = 0,
    ManualInteract = 1, // a tap by the player
    NegativeSignal = 2,
    PositiveSignal = 4,
    AllBasicSignals = 7,
};

constexpr SignalType operator&(SignalType a, SignalType b)
{
    return static_cast<SignalType>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

constexpr SignalType operator|(SignalType a, SignalType b)
{
    return static_cast<SignalType>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// Whatever triggers a behaviour: a character (its cast cell is the origin) or a signal.
class IInteractor {
public:
    virtual ~IInteractor() = default;
    /// The cell a signal was sent from.
    virtual glm::ivec3 CastBlock() const = 0;
};

} // namespace palomir
