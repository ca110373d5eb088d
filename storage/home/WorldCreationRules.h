// What a new world's name may be, and how its seed comes from the text a player types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace palomir {

/// The rules of the world creation form, apart from its screen.
class WorldCreationRules {
public:
    static constexpr int MIN_NAME_LENGTH = 1;
    static constexpr int MAX_NAME_LENGTH = 20;
    /// A seed keeps this many decimal digits at most.
    static constexpr int64_t SEED_MODULUS = 1000000;
    /// An empty seed text draws a seed below this.
    static constexpr int RANDOM_SEED_LIMIT = 100000;

    /// The name the form proposes: the player's name + "'s World", the player's name cut short
    /// (at a whole character) when the whole would be longer than a world name may be.
    static std::string ProposedWorldName(std::string_view playerName);
    /// True for a valid name; otherwise false with the player's message in `error`.
    static bool ValidateWorldName(std::string_view worldName, std::string& error);
    /// The seed of a non-empty seed text: the number it reads as, or its hash, kept to six
    /// digits with the number's sign.
    static int32_t SeedFromText(std::string_view text);
    /// The seed of an empty seed text: the global generator, reseeded from the clock's
    /// millisecond, draws one from 0 to 99999.
    static int32_t RandomSeed();
    /// A 32-bit hash of the text's UTF-16 code units: the same on every device and run.
    static int32_t TextHash(std::string_view text);
};

} // namespace palomir
