/*
 * Packs bytes into pairs of base-91 digits and unpacks them, using a bit queue filled from its low
 * end. A pair carries 13 or 14 bits depending on its value, and Decode repeats Encode's test on
 * the low 13 bits to learn which. Changing the limit or the digit order on one side alone would
 * break the round trip.
 */
#include "foundation/codecs/Base91.h"

#include "foundation/codecs/CodecError.h"

#include <array>

namespace palomir {
namespace {

constexpr uint32_t BASE = 91;
constexpr uint32_t LOW_13_BITS = 8191;
constexpr uint32_t LOW_14_BITS = 16383;
// A 13-bit value above this cannot be confused with a 14-bit one when read back.
constexpr uint32_t SHORT_VALUE_LIMIT = 88;
constexpr int16_t NOT_IN_ALPHABET = -1;

// The arithmetic uses BASE while digits index the alphabet, so the two sizes must agree.
static_assert(Base91::ALPHABET.size() == BASE);

constexpr std::array<int16_t, 256> MakeReverse()
{
    std::array<int16_t, 256> reverse{};
    reverse.fill(NOT_IN_ALPHABET);
    for (size_t i = 0; i < Base91::ALPHABET.size(); ++i) {
        reverse[static_cast<uint8_t>(Base91::ALPHABET[i])] = static_cast<int16_t>(i);
    }
    return reverse;
}

constexpr std::array<int16_t, 256> REVERSE = MakeReverse();

} // namespace

std::string Base91::Encode(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 16 / 13 + 2);
    uint32_t queue = 0;
    int queued = 0;
    for (const uint8_t byte : bytes) {
        queue |= uint32_t{byte} << queued;
        queued += 8;
        // Waits for 14 bits, since the choice below may need the 14th.
        if (queued > 13) {
            uint32_t value = queue & LOW_13_BITS;
            // Two digits reach 91 * 91 - 1 = 8280, beyond the 8191 of 13 bits. Low values of 0 to
            // 88 can therefore take a 14th bit: 88 + 8192 is exactly 8280.
            if (value > SHORT_VALUE_LIMIT) {
                queue >>= 13;
                queued -= 13;
            } else {
                value = queue & LOW_14_BITS;
                queue >>= 14;
                queued -= 14;
            }
            text += ALPHABET[value % BASE];
            text += ALPHABET[value / BASE];
        }
    }
    if (queued > 0) {
        text += ALPHABET[queue % BASE];
        // One digit is enough for a tail of at most 7 bits with a value up to 90; a 7-bit 100
        // needs two.
        if (queued > 7 || queue > BASE - 1) {
            text += ALPHABET[queue / BASE];
        }
    }
    return text;
}

std::vector<uint8_t> Base91::Decode(std::string_view text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 14 / 16 + 1);
    uint32_t queue = 0;
    int queued = 0;
    // Holds the first digit of a pair, with -1 meaning that none is waiting.
    int32_t pending = -1;
    for (const char c : text) {
        const int16_t digit = REVERSE[static_cast<uint8_t>(c)];
        if (digit == NOT_IN_ALPHABET) {
            throw CodecError("Invalid character in Base91 string.");
        }
        if (pending < 0) {
            pending = digit;
            continue;
        }
        const uint32_t value = static_cast<uint32_t>(pending) + static_cast<uint32_t>(digit) * BASE;
        queue |= value << queued;
        queued += (value & LOW_13_BITS) > SHORT_VALUE_LIMIT ? 13 : 14;
        // A pair brings at least 13 bits, so one byte is ready at once and a second follows if 8
        // or more bits remain.
        do {
            bytes.push_back(static_cast<uint8_t>(queue));
            queue >>= 8;
            queued -= 8;
        } while (queued > 7);
        pending = -1;
    }
    // An odd final digit joins the bits still queued to make one last byte.
    if (pending >= 0) {
        bytes.push_back(static_cast<uint8_t>(queue | (static_cast<uint32_t>(pending) << queued)));
    }
    return bytes;
}

} // namespace palomir
