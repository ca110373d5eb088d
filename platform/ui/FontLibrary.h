// The UI's typefaces, shaping and glyph atlas.
#pragma once

#include "platform/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace palomir {

class Texture;

/// The faces text is set in, in the order a character looks for a face that has it.
enum class FontFace : uint8_t { Body, Fallback, Emoji, Icons, Count };

/// Glyphs are drawn from size-bucketed atlases rather than a distance field: each glyph is
/// rasterised at the exact pixel size it is shown at (the text size times the canvas scale), so
/// small UI text keeps FreeType's crisp antialiasing at every window size, and colour emoji,
/// which a distance field cannot hold, share the same atlas and path. The cost is one atlas
/// entry per size in use, which for a UI of a handful of sizes is small; when the atlas fills
/// it is cleared and refilled, and layouts notice through `Generation`.
/// Main thread only.
class FontLibrary {
public:
    /// One glyph as HarfBuzz placed it, in pixels at the shaped size.
    struct ShapedGlyph {
        FontFace face;
        uint32_t glyph;
        uint32_t cluster; // byte offset into the shaped text
        float advance;
        glm::vec2 offset;
    };
    /// A glyph's picture in the atlas; `size` is zero for blank glyphs.
    struct GlyphImage {
        Box uv;
        glm::vec2 bearing{0.0f}; // from the pen to the picture's bottom-left corner, pixels
        glm::vec2 size{0.0f};    // pixels
        bool colour = false;     // colour emoji: drawn untinted
    };

    /// The library, loading the faces on first use. A missing face is logged once as an error;
    /// text then draws with what loaded.
    static FontLibrary& Get();
    ~FontLibrary();

    /// The face that draws a code point: the body face if it has it, else the first that does.
    FontFace FaceFor(char32_t codePoint) const;
    /// Shapes `text[start, start + length)` in one face at `pixelSize`, appending the glyphs.
    void Shape(FontFace face, std::string_view text, size_t start, size_t length, int pixelSize,
               std::vector<ShapedGlyph>& out);
    /// The glyph's picture at `pixelSize`, rasterised into the atlas on first use.
    const GlyphImage& Glyph(FontFace face, uint32_t glyph, int pixelSize);

    /// The body face's ascent and descent as fractions of the text size.
    float Ascent() const;
    float Descent() const;

    /// The atlas texture, sent again whole if the GL context was replaced.
    Texture& Atlas();
    /// Rises each time the atlas is cleared; glyph pictures from before are then gone.
    uint64_t Generation() const;

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace palomir
