// Standard Base64 text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// Standard Base64 with "=" padding (RFC 4648 section 4). Thread-safe.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    /// Reads padded standard Base64. Throws `CodecError` for a length that is not a multiple of
    /// 4, a character outside the alphabet (white space included) or misplaced padding.
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace palomir
