// basE91 text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// The published basE91 encoding over its standard 91-character alphabet. Unlike the published
/// decoder, which skips characters outside the alphabet, `Decode` rejects them. Thread-safe.
class Base91 {
public:
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvw"
                                                 "xyz0123456789!#$%&()*+,./:;<=>?@[]^_`{|}~\"";

    static std::string Encode(std::span<const uint8_t> bytes);
    /// Throws `CodecError` "Invalid character in Base91 string." at the first character outside
    /// the alphabet (a space or line break included).
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace palomir
