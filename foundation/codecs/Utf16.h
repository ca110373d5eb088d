// UTF-16 code units of UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

/// Conversion of the game's UTF-8 text to UTF-16 code units, for byte forms that are defined on
/// them. Thread-safe.
class Utf16 {
public:
    /// Malformed UTF-8 becomes U+FFFD, one for each maximal bad sequence.
    static std::u16string FromUtf8(std::string_view text);
};

} // namespace palomir
