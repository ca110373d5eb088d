// Byte helpers for tests: hex literals and text as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palomir::test {

/// Bytes from hex digits; spaces are skipped.
inline std::vector<uint8_t> Hex(std::string_view hex)
{
    std::vector<uint8_t> bytes;
    int high = -1;
    for (const char c : hex) {
        int value = -1;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else {
            continue;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    return bytes;
}

inline std::vector<uint8_t> BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace palomir::test
