// The slots a costume part fills.
#pragma once

#include <cstdint>

namespace palomir {

/// Costume slots as flags. Stored in costume sets and sent to the server: never renumber.
enum class CostumeType : uint32_t {
    None = 0,
    Face = 1,
    Head = 2,
    Shirt = 4,
    Pants = 8,
    Shoes = 16,
    Hand = 32,
    Eyes = 64,
    Back = 128,
};

} // namespace palomir
