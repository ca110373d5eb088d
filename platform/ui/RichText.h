// Colour and size tags inside UI text.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// A stretch of text with one style.
struct TextRun {
    std::string text;
    glm::vec4 colour{1.0f};
    float size = 16.0f;
    bool operator==(const TextRun&) const = default;
};

/// Rich text: `<color=#rrggbb>` (or `#rrggbbaa`, or a name such as `red`), `<size=24>` (units)
/// or `<size=150%>` (kept within 1 to 256 units), each closed by `</color>` and `</size>`, and
/// `<br>` for a new line. Bold, italic and underline tags are accepted and change nothing. It
/// forgives: a tag left open lasts to the end, a closing tag with nothing open is dropped, and
/// anything else in angle brackets (unknown or malformed) is shown as written. Text that a player
/// typed is never parsed: show it with rich text off.
class RichText {
public:
    /// Splits `source` into runs, starting from `colour` and `size`.
    static std::vector<TextRun> Parse(std::string_view source, glm::vec4 colour, float size);
    /// The text as shown, without its tags.
    static std::string Strip(std::string_view source);
};

} // namespace palomir
