// The instruments of the sound blocks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace palomir {

/// The order is the order authored settings name them in.
enum class InstrumentType : uint8_t {
    Piano = 0,
    Guitar = 1,
    Violin = 2,
    Flute = 3,
    Trumpet = 4,
    Drum = 5
};

constexpr std::array<std::string_view, 6> INSTRUMENT_NAMES{"Piano", "Guitar",  "Violin",
                                                           "Flute", "Trumpet", "Drum"};

constexpr std::string_view InstrumentName(InstrumentType type)
{
    return INSTRUMENT_NAMES[static_cast<size_t>(type)];
}

} // namespace palomir
