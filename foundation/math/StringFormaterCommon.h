// Short number text and base-62 text.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

class StringFormaterCommon {
public:
    static constexpr std::string_view base62chars =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    /// The same characters in reverse order, for negative numbers.
    static constexpr std::string_view base62charsForNegative =
        "zyxwvutsrqponmlkjihgfedcbaZYXWVUTSRQPONMLKJIHGFEDCBA9876543210";

    /// 999 and below as digits; then one decimal with K, M or B (1500 is 1.5K).
    static std::string ToKMB(int num);
    /// Base 62, negative numbers in the reversed alphabet. Throws `std::overflow_error` for the
    /// smallest int, whose magnitude does not fit.
    static std::string ToBase62(int num);
    /// Reads the positive alphabet only; a character outside it counts as -1. Never fails.
    static int FromBase62(std::string_view text);
};

} // namespace palomir
