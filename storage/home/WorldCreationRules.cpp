/*
 * Holds the name and seed rules as static functions without state of their own. Names are measured
 * in UTF-16 units, both when one is proposed and when one is checked. A typed seed is first tried
 * as a number by ReadInteger and otherwise hashed by TextHash, and the result is reduced to the
 * seed range.
 */
#include "storage/home/WorldCreationRules.h"

#include "foundation/codecs/Utf16.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <charconv>

namespace palomir {
namespace {

constexpr std::string_view NAME_CHARACTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-' ";
constexpr uint32_t HASH_START = 5381;
constexpr uint32_t HASH_STEP = 33;
constexpr uint32_t HASH_MIX = 1566083941;
constexpr int MILLIS_PER_SECOND = 1000;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// The text as a signed 64-bit decimal number with an optional sign and surrounding white
/// space; false for anything else, an overflow included.
bool ReadInteger(std::string_view text, int64_t& value)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but no plus, so the plus is dropped by hand. "+7" reads
    // as 7, while "+-7" is refused instead of reading as -7.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops at the "a" and is no number. The value may
    // have been written even so, so callers use it only on true.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string WorldCreationRules::ProposedWorldName(std::string_view playerName)
{
    static constexpr std::string_view ENDING = "'s World";
    // The ending takes 8 of the 20 units, which leaves 12 for the player's name.
    const size_t room = MAX_NAME_LENGTH - ENDING.size();
    // Whole UTF-8 sequences only, counted in UTF-16 units as the length rule counts them.
    size_t units = 0;
    size_t cut = 0;
    while (cut < playerName.size()) {
        const auto lead = static_cast<unsigned char>(playerName[cut]);
        // The lead byte gives the length of the sequence. A four-byte character needs a surrogate
        // pair in UTF-16, so it counts as 2 units: at 11 units used it no longer fits in 12, and
        // the name is cut before it.
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const size_t sequenceUnits = bytes == 4 ? 2 : 1;
        if (units + sequenceUnits > room || cut + bytes > playerName.size()) {
            break;
        }
        units += sequenceUnits;
        cut += bytes;
    }
    return std::string(playerName.substr(0, cut)) + std::string(ENDING);
}

bool WorldCreationRules::ValidateWorldName(std::string_view worldName, std::string& error)
{
    const std::u16string units = Utf16::FromUtf8(worldName);
    if (units.size() < MIN_NAME_LENGTH || units.size() > MAX_NAME_LENGTH) {
        error = "World name must be between 1 and 20 characters long.";
        return false;
    }
    for (const char16_t unit : units) {
        // The range is tested before the cast to char, which would otherwise drop the high byte
        // and let U+0141 pass as "A" (0x41).
        if (unit > 0x7F ||
            NAME_CHARACTERS.find(static_cast<char>(unit)) == std::string_view::npos) {
            error = "World name contains invalid characters.";
            return false;
        }
    }
    return true;
}

int32_t WorldCreationRules::SeedFromText(std::string_view text)
{
    int64_t value = 0;
    if (!ReadInteger(text, value)) {
        value = TextHash(text);
    }
    // C++ division truncates, so the remainder keeps the sign of the number.
    return static_cast<int32_t>(value % SEED_MODULUS);
}

int32_t WorldCreationRules::RandomSeed()
{
    const int64_t localMillis =
        Clock::UnixMillis() + static_cast<int64_t>(Clock::LocalOffsetSeconds()) * MILLIS_PER_SECOND;
    Random::Global().Seed(localMillis % MILLIS_PER_SECOND);
    return Random::Global().Range(0, RANDOM_SEED_LIMIT);
}

int32_t WorldCreationRules::TextHash(std::string_view text)
{
    const std::u16string units = Utf16::FromUtf8(text);
    uint32_t a = HASH_START;
    uint32_t b = HASH_START;
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t unit = units[i];
        if (unit == 0) {
            break;
        }
        // Units at even positions go into one accumulator and those at odd positions into the
        // other. For "a" the first becomes (5381 * 33) ^ 97 = 177604 and the second stays 5381.
        // The arithmetic is unsigned, so overflow wraps in a defined way and the result is
        // repeatable.
        uint32_t& accumulator = i % 2 == 0 ? a : b;
        accumulator = (accumulator * HASH_STEP) ^ unit;
    }
    return static_cast<int32_t>(a + b * HASH_MIX);
}

} // namespace palomir
