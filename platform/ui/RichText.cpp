/*
 * Turns tagged text into styled runs in one pass. Parse gathers plain characters in a pending
 * string and keeps a stack each for colour and size; ReadTag classifies what stands between angle
 * brackets, with ParseColour and ParseSize reading the values. Pending text is flushed with the
 * styles on top of the stacks before either stack changes. Strip runs the same parser and joins
 * the text, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace palomir {
namespace {

struct NamedColour {
    std::string_view name;
    glm::vec4 colour;
};

constexpr NamedColour NAMED_COLOURS[] = {
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {0.90f, 0.22f, 0.21f, 1}},
    {"green", {0.30f, 0.69f, 0.31f, 1}},
    {"blue", {0.13f, 0.59f, 0.95f, 1}},
    {"yellow", {1.0f, 0.84f, 0.0f, 1}},
    {"orange", {1.0f, 0.6f, 0.0f, 1}},
    {"grey", {0.6f, 0.6f, 0.6f, 1}},
};

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Accepts a name from the table, matched with case, or '#' with six or eight hex digits,
// optionally inside a pair of matching quotes. The length check on the quotes keeps a lone quote
// from counting as both ends.
std::optional<glm::vec4> ParseColour(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    for (const NamedColour& named : NAMED_COLOURS) {
        if (value == named.name) {
            return named.colour;
        }
    }
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    // Starts opaque white, so six digits leave alpha at 1. The length check above guarantees whole
    // pairs, which keeps value[i + 1] in range. For example #FF8000 gives 255, 128 and 0, each
    // divided by 255.
    glm::vec4 colour{1.0f};
    for (size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        const auto high = HexDigit(value[i]);
        const auto low = HexDigit(value[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        colour[static_cast<int>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return colour;
}

// Sizes a text can be drawn at: a tag asking for more or less gets the nearest.
constexpr float MIN_SIZE = 1.0f;
constexpr float MAX_SIZE = 256.0f;

/// A size in units, or a percentage of `base`, kept between the least and the largest.
std::optional<float> ParseSize(std::string_view value, float base)
{
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0.0f;
    // The number must use up the whole value, so "24px" is refused and its tag is shown as
    // written.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number <= 0.0f) {
        return std::nullopt;
    }
    // The base is the size in force where the tag stands, so nested percentages multiply: 150%
    // inside 150% of 16 gives 24, then 36.
    const float size = percent ? base * number / 100.0f : number;
    return std::clamp(size, MIN_SIZE, MAX_SIZE);
}

/// What a tag does to the style stacks.
enum class TagKind { None, OpenColour, CloseColour, OpenSize, CloseSize, Break, Ignored };

struct Tag {
    TagKind kind = TagKind::None;
    glm::vec4 colour{1.0f};
    float size = 0.0f;
};

// The body comes without its brackets and is compared exactly, including case and spaces. A colour
// or size whose value does not parse falls through to None, which makes the caller keep the tag as
// text.
Tag ReadTag(std::string_view body, float currentSize)
{
    constexpr std::string_view IGNORED[] = {"b", "/b", "i", "/i", "u", "/u"};
    for (std::string_view ignored : IGNORED) {
        if (body == ignored) {
            return {TagKind::Ignored};
        }
    }
    if (body == "br" || body == "br/" || body == "br /") {
        return {TagKind::Break};
    }
    if (body == "/color") {
        return {TagKind::CloseColour};
    }
    if (body == "/size") {
        return {TagKind::CloseSize};
    }
    // The short form <#RRGGBB> opens a colour as <color=#RRGGBB> does.
    if (body.starts_with('#')) {
        if (const auto colour = ParseColour(body)) {
            return {TagKind::OpenColour, *colour};
        }
    }
    if (body.starts_with("color=")) {
        if (const auto colour = ParseColour(body.substr(6))) {
            return {TagKind::OpenColour, *colour};
        }
    }
    if (body.starts_with("size=")) {
        if (const auto size = ParseSize(body.substr(5), currentSize)) {
            return {TagKind::OpenSize, {}, *size};
        }
    }
    return {};
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view source, glm::vec4 colour, float size)
{
    // The starting style is the bottom entry of each stack and is not popped, so back() is valid
    // throughout. With separate stacks, colour and size tags may close in either order.
    std::vector<glm::vec4> colours{colour};
    std::vector<float> sizes{size};
    std::vector<TextRun> runs;
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        // Text whose style matches the last run is joined to it: "a<color=red></color>b" yields a
        // single run "ab".
        if (!runs.empty() && runs.back().colour == colours.back() &&
            runs.back().size == sizes.back()) {
            runs.back().text += pending;
        } else {
            runs.push_back(TextRun{pending, colours.back(), sizes.back()});
        }
        pending.clear();
    };
    // The longest tag worth reading; anything longer is text.
    constexpr size_t MAX_TAG = 32;
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        // Only a tag's length ahead is searched, so a text of many '<' stays linear.
        const std::string_view ahead = source.substr(i + 1, MAX_TAG);
        const size_t close = ahead.find('>');
        const size_t nextOpen = ahead.find('<');
        // Another '<' before the '>' means this one is plain text: in "a < b<br>" the first is
        // kept and the break is still read. When no '<' follows, nextOpen is npos, the largest
        // value, so the test fails as it should.
        if (close == std::string_view::npos || nextOpen < close) {
            pending += c;
            ++i;
            continue;
        }
        const Tag tag = ReadTag(ahead.substr(0, close), sizes.back());
        switch (tag.kind) {
        case TagKind::None:
            // close counts from the character after '<', so the tag with both brackets is close +
            // 2 long: for "<br>" close is 2 and the length 4.
            pending.append(source.substr(i, close + 2));
            break;
        case TagKind::OpenColour:
            flush();
            colours.push_back(tag.colour);
            break;
        case TagKind::CloseColour:
            flush();
            if (colours.size() > 1) {
                colours.pop_back();
            }
            break;
        case TagKind::OpenSize:
            flush();
            sizes.push_back(tag.size);
            break;
        case TagKind::CloseSize:
            flush();
            if (sizes.size() > 1) {
                sizes.pop_back();
            }
            break;
        case TagKind::Break:
            // A break leaves the style alone, so it needs no flush and a run can contain newlines.
            pending += '\n';
            break;
        case TagKind::Ignored:
            break;
        }
        i += close + 2;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view source)
{
    std::string out;
    // The colour and size passed here are arbitrary, since just the text of the runs is used.
    for (const TextRun& run : Parse(source, glm::vec4(1.0f), 16.0f)) {
        out += run.text;
    }
    return out;
}

} // namespace palomir
