/*
 * Converts bytes to padded Base64 and back by way of 24-bit groups, each holding three bytes or
 * four 6-bit digits. Encode and Decode share one alphabet, from which the reverse table is built
 * at compile time, so the two directions cannot drift apart. Empty input gives empty output both
 * ways.
 */
#include "foundation/codecs/Base64.h"

#include "foundation/codecs/CodecError.h"

#include <array>

namespace palomir {
namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char PAD = '=';
constexpr int8_t NOT_IN_ALPHABET = -1;

constexpr std::array<int8_t, 256> MakeReverse()
{
    std::array<int8_t, 256> reverse{};
    reverse.fill(NOT_IN_ALPHABET);
    for (size_t i = 0; i < ALPHABET.size(); ++i) {
        // The cast to an unsigned byte keeps the index within 0 to 255 even where char is signed.
        reverse[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    }
    return reverse;
}

constexpr std::array<int8_t, 256> REVERSE = MakeReverse();

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The first byte takes the highest bits. Bytes 1, 2, 3 form 0x010203, whose digits 0, 16,
        // 8, 3 read "AQID".
        const uint32_t group =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | uint32_t{bytes[i + 2]};
        text += ALPHABET[(group >> 18) & 63];
        text += ALPHABET[(group >> 12) & 63];
        text += ALPHABET[(group >> 6) & 63];
        text += ALPHABET[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two leftover bytes are filled up with zero bits, and padding replaces the digits
        // that carry no data: byte 1 alone gives "AQ==", bytes 1 and 2 give "AQI=".
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            group |= uint32_t{bytes[i + 1]} << 8;
        }
        text += ALPHABET[(group >> 18) & 63];
        text += ALPHABET[(group >> 12) & 63];
        text += rest == 2 ? ALPHABET[(group >> 6) & 63] : PAD;
        text += PAD;
    }
    return text;
}

std::vector<uint8_t> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        throw CodecError("Base64 text is not a whole number of 4-character groups");
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == PAD) {
        padding = text.size() >= 2 && text[text.size() - 2] == PAD ? 2 : 1;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        // Only the last group may be short. A "=" anywhere else is looked up like a digit and
        // rejected, because the alphabet does not contain it.
        const size_t digits = lastGroup ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            int8_t value = 0;
            if (j < digits) {
                value = REVERSE[static_cast<uint8_t>(text[i + j])];
                if (value == NOT_IN_ALPHABET) {
                    throw CodecError("Base64 text holds a character outside its alphabet");
                }
            }
            // Padded places shift in zeros, so the group is 24 bits wide whatever its digits and
            // the byte positions below stay fixed.
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        // Two digits carry one byte, three carry two and four carry three; "AQ==" yields just the
        // byte 1.
        if (digits > 2) {
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        }
        if (digits > 3) {
            bytes.push_back(static_cast<uint8_t>(group));
        }
    }
    return bytes;
}

} // namespace palomir
