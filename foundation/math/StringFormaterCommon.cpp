/*
 * Shortens counts for display and converts ints to and from base-62 text. The reader understands
 * just the alphabet used for zero and positive numbers, so negative numbers do not survive the
 * round trip.
 */
#include "foundation/math/StringFormaterCommon.h"

#include <fmt/format.h>

#include <climits>
#include <stdexcept>

namespace palomir {

namespace {
constexpr int PLAIN_LIMIT = 999;
constexpr int THOUSANDS_LIMIT = 999'999;
constexpr int MILLIONS_LIMIT = 999'999'999;
constexpr float THOUSAND = 1000.0f;
constexpr float MILLION = 1'000'000.0f;
constexpr float BILLION = 1'000'000'000.0f;
constexpr int BASE = 62;
} // namespace

std::string StringFormaterCommon::ToKMB(int num)
{
    // Negative numbers of any size also leave here as plain digits.
    if (num <= PLAIN_LIMIT) {
        return fmt::format("{}", num);
    }
    const float value = static_cast<float>(num);
    if (num <= THOUSANDS_LIMIT) {
        return fmt::format("{:.1f}K", value / THOUSAND);
    }
    if (num <= MILLIONS_LIMIT) {
        return fmt::format("{:.1f}M", value / MILLION);
    }
    return fmt::format("{:.1f}B", value / BILLION);
}

std::string StringFormaterCommon::ToBase62(int num)
{
    if (num == INT_MIN) {
        throw std::overflow_error("the smallest int has no base-62 form");
    }
    const std::string_view alphabet = num >= 0 ? base62chars : base62charsForNegative;
    int a = num < 0 ? -num : num;
    std::string text;
    for (;;) {
        // Digits come out lowest first, so each goes in front: 125 is 2 * 62 + 1 and gives "21",
        // while -125 gives "xy". Zero still yields one digit.
        text.insert(text.begin(), alphabet[static_cast<size_t>(a % BASE)]);
        if (a <= BASE - 1) {
            break;
        }
        a /= BASE;
    }
    return text;
}

int StringFormaterCommon::FromBase62(std::string_view text)
{
    uint32_t value = 0;
    for (char c : text) {
        const size_t position = base62chars.find(c);
        const int digit = position == std::string_view::npos ? -1 : static_cast<int>(position);
        // Unsigned arithmetic lets long text wrap; an unknown character subtracts 1 from the
        // shifted value.
        value = value * BASE + static_cast<uint32_t>(digit);
    }
    return static_cast<int>(value);
}

} // namespace palomir
