/*
 * Turns stored sign bytes into valid UTF-8 and reflows typed text to the sign's size. Decode
 * rebuilds the string one code point at a time, so its result holds no malformed sequence. Wrap
 * splits on line feeds, moves overflow downwards in one pass and joins the lines again. It counts
 * characters by their lead bytes, so it needs valid UTF-8, such as Decode returns.
 */
#include "blocklogic/sign/SignText.h"

#include <vector>

namespace palomir {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Expects a code point up to 0x10FFFF that is not a surrogate; ValidSequence lets no other
// through, and nothing is checked again here.
void Append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// The length of the valid sequence at `at`, 0 when there is none.
size_t ValidSequence(std::span<const uint8_t> bytes, size_t at, char32_t& c)
{
    const uint8_t lead = bytes[at];
    size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = bytes[at + k];
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // The bit pattern alone is not enough: C0 80 would decode to 0, below the least value 0x80 for
    // two bytes, and is refused as overlong.
    return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

/// Byte offsets of each character's start, and the end.
std::vector<size_t> CharacterStarts(const std::string& line)
{
    std::vector<size_t> starts;
    for (size_t k = 0; k < line.size(); ++k) {
        if ((static_cast<uint8_t>(line[k]) & 0xC0) != 0x80) {
            starts.push_back(k);
        }
    }
    starts.push_back(line.size());
    return starts;
}

// Gives at least one line: empty text yields one empty line and a trailing line feed an empty last
// one, so joining all the lines restores the text exactly.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& lines, size_t count)
{
    std::string text;
    for (size_t k = 0; k < count && k < lines.size(); ++k) {
        if (k > 0) {
            text += '\n';
        }
        text += lines[k];
    }
    return text;
}

} // namespace

std::string SignText::Decode(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        char32_t c = 0;
        const size_t length = ValidSequence(bytes, at, c);
        if (length == 0) {
            Append(text, REPLACEMENT);
            // Skips a single byte, so a good character after a broken lead survives: E2 82 41
            // gives U+FFFD twice, then A.
            ++at;
            continue;
        }
        Append(text, c);
        at += length;
    }
    return text;
}

std::optional<std::string> SignText::Wrap(const std::string& text)
{
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() > static_cast<size_t>(MAX_LINES)) {
        return Join(lines, MAX_LINES);
    }
    std::string carry;
    bool changed = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!carry.empty()) {
            lines[k] = carry + lines[k];
            carry.clear();
            changed = true;
        }
        const std::vector<size_t> starts = CharacterStarts(lines[k]);
        const size_t characters = starts.size() - 1;
        if (characters > static_cast<size_t>(MAX_CHARS_EACH_LINE)) {
            // The byte offset of the fifteenth character, so the cut does not split a multi-byte
            // one.
            const size_t cut = starts[MAX_CHARS_EACH_LINE];
            carry = lines[k].substr(cut);
            lines[k].resize(cut);
            changed = true;
            // The loop reads lines.size() again, so the added line is visited next and takes the
            // carry: one line of 30 characters becomes 14, 14 and 2.
            if (lines.size() < static_cast<size_t>(MAX_LINES) && k + 1 == lines.size()) {
                lines.emplace_back();
            }
        }
    }
    if (!changed) {
        return std::nullopt;
    }
    return Join(lines, lines.size());
}

} // namespace palomir
