// Tests on flag enumerations.
#pragma once

#include <type_traits>

namespace palomir {

class GlobalExtension {
public:
    /// True when every bit of `flag` is set in `value`; a flag of 0 is always contained.
    template<class Flags>
        requires std::is_enum_v<Flags>
    static constexpr bool ContainFlag(Flags value, Flags flag)
    {
        using Bits = std::underlying_type_t<Flags>;
        return (static_cast<Bits>(flag) & ~static_cast<Bits>(value)) == 0;
    }
};

} // namespace palomir
