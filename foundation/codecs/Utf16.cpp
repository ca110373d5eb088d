#include "foundation/codecs/Utf16.h"

#include <cstdint>

namespace palomir {
namespace {

constexpr char16_t REPLACEMENT = u'\uFFFD';
constexpr char32_t MAX_CODE_POINT = 0x10FFFF;
constexpr char32_t SURROGATE_FIRST = 0xD800;
constexpr char32_t SURROGATE_LAST = 0xDFFF;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

void Append(std::u16string& out, char32_t codePoint)
{
    if (codePoint < FIRST_SUPPLEMENTARY) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    const char32_t offset = codePoint - FIRST_SUPPLEMENTARY;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

} // namespace

std::u16string Utf16::FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = FIRST_SUPPLEMENTARY;
        } else {
            out += REPLACEMENT;
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<uint8_t>(text[i + taken]))) {
            codePoint = (codePoint << 6) | (static_cast<uint8_t>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool valid = taken == length && codePoint >= minimum && codePoint <= MAX_CODE_POINT &&
                           (codePoint < SURROGATE_FIRST || codePoint > SURROGATE_LAST);
        if (valid) {
            Append(out, codePoint);
        } else {
            out += REPLACEMENT;
        }
        i += static_cast<size_t>(taken);
    }
    return out;
}

} // namespace palomir
