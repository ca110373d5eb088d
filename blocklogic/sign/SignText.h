// A sign's text: its bytes and its lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace palomir {

/// A sign holds at most 4 lines of 14 characters, stored as plain UTF-8 bytes.
class SignText {
public:
    static constexpr int MAX_LINES = 4;
    static constexpr int MAX_CHARS_EACH_LINE = 14;

    /// The bytes as text; each invalid UTF-8 sequence becomes U+FFFD.
    static std::string Decode(std::span<const uint8_t> bytes);
    /// The text kept within the sign as a player types: a 15th character of a line and what
    /// follows move to the next line (an empty line is added for them while there are fewer
    /// than 4), more than 4 lines keep the first 4, and what overflows the fourth is dropped.
    /// None when the text needs no change.
    static std::optional<std::string> Wrap(const std::string& text);
};

} // namespace palomir
