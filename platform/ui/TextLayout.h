// Text shaped, broken into lines and placed.
#pragma once

#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// How a text is set.
struct TextStyle {
    /// Text height in canvas units; UI text is 16 or larger.
    float size = 16.0f;
    glm::vec4 colour{1.0f};
    /// Where lines sit in the box: x 0 left, 0.5 centred, 1 right; y 1 top, 0 bottom.
    glm::vec2 alignment{0.0f, 1.0f};
    /// Break lines at spaces (or inside a word too long for a line) to fit the width.
    bool wrap = true;
    /// Read colour and size tags; off for anything a player typed.
    bool rich = true;
    /// Line distance as a multiple of the size.
    float lineSpacing = 1.2f;
};

/// One glyph's quad, in units from the layout's top-left corner (y up, so lines go negative).
struct PlacedGlyph {
    Box box;
    Box uv;
    glm::vec4 colour;
    bool colourGlyph;
};

/// The result of setting a text: glyph quads, lines and caret positions. Built for a width (0
/// for no limit) and a pixel density, so glyphs are rasterised at the pixels they cover.
class TextLayout {
public:
    static TextLayout Build(std::string_view text, const TextStyle& style, float maxWidth,
                            float pixelsPerUnit);

    /// Width of the widest line and height of all lines, in units.
    glm::vec2 Size() const { return size; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
    /// The text as shown: for rich text, without its tags. Caret positions index into it.
    const std::string& ShownText() const { return shown; }
    /// The atlas generation the glyphs' texture coordinates belong to.
    uint64_t AtlasGeneration() const { return atlasGeneration; }

    /// The caret before byte `index` of the shown text: its x and the top and bottom of its
    /// line, from the layout's top left. An index inside a character moves to its start.
    Box CaretBox(size_t index) const;
    /// The byte index of the caret stop nearest a point (from the layout's top left).
    size_t IndexAt(glm::vec2 point) const;
    /// Rectangles covering the shown text between two byte indexes, one a line.
    std::vector<Box> SelectionBoxes(size_t from, size_t to) const;

private:
    struct Line {
        float top;
        float height;
        float width;
        size_t begin; // byte range of the shown text
        size_t end;
    };
    struct CaretStop {
        size_t index;
        float x;
        int line;
    };

    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    std::vector<CaretStop> stops; // by index, then by x
    std::string shown;
    glm::vec2 size{0.0f};
    uint64_t atlasGeneration = 0;
};

/// Steps over UTF-8: the byte length of the character starting at `index`, and the start of
/// the one before. Malformed bytes count as one character each.
size_t Utf8Next(std::string_view text, size_t index);
size_t Utf8Previous(std::string_view text, size_t index);
/// The code point at `index` (U+FFFD for a malformed byte), and the number of characters.
char32_t Utf8Decode(std::string_view text, size_t index);
size_t Utf8Length(std::string_view text);

} // namespace palomir
