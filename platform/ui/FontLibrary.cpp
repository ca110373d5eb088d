/*
 * Shapes text with HarfBuzz and draws its glyphs with FreeType into one shared atlas texture.
 * `FaceFor` picks a face for a character, `Shape` turns a run in that face into positioned glyph
 * indices, and `Glyph` draws an index on first use and caches where it went. Faces hold one
 * current size, which `Shape` and `Glyph` set before using them. When the atlas is full or the GL
 * context changes, everything cached is dropped and the generation rises, so positions taken from
 * the atlas hold only within one generation.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/window/WindowSystem.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace palomir {
namespace {

// Indexed by `FontFace`, and also the order in which `FaceFor` searches.
constexpr std::array<const char*, static_cast<size_t>(FontFace::Count)> FACE_FILES = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf",
};

// The atlas starts small and doubles, once, when a screen's glyphs do not fit.
constexpr int FIRST_ATLAS_SIZE = 1024;
constexpr int LARGEST_ATLAS_SIZE = 2048;
// Space between glyphs in the atlas, so that linear filtering never reads a neighbour.
constexpr int ATLAS_GAP = 1;
// Emoji are wider than tall in their face; this keeps them at the text's height.
constexpr float EMOJI_SCALE = 1.0f;

bool IsJoiner(char32_t c)
{
    // Zero-width joiner, variation selectors, combining marks and skin tones stay with the
    // character before them.
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

struct Face {
    // Null when the font file could not be opened; `hb` is then null as well.
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int currentSize = 0;
    // The face holds ready-made pictures instead of outlines, so `StrikeScale` has to resize them.
    bool bitmapOnly = false;
};

struct GlyphKey {
    uint32_t face;
    uint32_t glyph;
    // Part of the key because each pixel size is drawn separately.
    uint32_t size;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const
    {
        return (static_cast<size_t>(k.glyph) * 0x9E3779B97F4A7C15ull) ^ (k.size << 4) ^ k.face;
    }
};

} // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::array<Face, static_cast<size_t>(FontFace::Count)> faces;
    std::shared_ptr<Texture> atlas;
    int atlasSize = FIRST_ATLAS_SIZE;
    // The GL context the atlas was last used with; 0 until `Atlas` is first called.
    uint64_t atlasContext = 0;
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphs;
    uint64_t generation = 1;
    // Where the next glyph goes. Glyphs fill rows from left to right, and `shelfHeight` is the
    // tallest in the current row.
    glm::ivec2 pen{ATLAS_GAP, ATLAS_GAP};
    int shelfHeight = 0;
    // Ascent and descent are shares of the font size; these values stand in when the first face is
    // missing.
    float ascent = 0.8f;
    float descent = 0.2f;

    Face& FaceOf(FontFace f) { return faces[static_cast<size_t>(f)]; }

    void SetSize(Face& face, int pixelSize)
    {
        if (face.currentSize == pixelSize || !face.ft) {
            return;
        }
        face.currentSize = pixelSize;
        if (face.bitmapOnly) {
            FT_Select_Size(face.ft, 0); // the emoji face has one strike; scaled by hand
        } else {
            FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixelSize));
        }
        // HarfBuzz keeps its own copy of the face's scale, so without this call it would shape at
        // the previous size.
        hb_ft_font_changed(face.hb);
    }

    // The factor from the face's own pictures to the wanted size: with pictures made for 100
    // pixels, text of 25 pixels gives 0.25. `SetSize` must run first, as it selects the strike
    // read here.
    float StrikeScale(const Face& face, int pixelSize) const
    {
        if (!face.bitmapOnly || !face.ft->size || face.ft->size->metrics.y_ppem == 0) {
            return 1.0f;
        }
        return EMOJI_SCALE * static_cast<float>(pixelSize) / face.ft->size->metrics.y_ppem;
    }

    /// Starts the atlas clear: every glyph is drawn into it again as text asks for it, and text
    /// laid out before sees the new generation. The texture keeps no copy of its pixels.
    void ClearAtlas()
    {
        atlas->Update(Image(atlasSize, atlasSize));
        glyphs.clear();
        pen = {ATLAS_GAP, ATLAS_GAP};
        shelfHeight = 0;
        ++generation;
    }

    /// Finds room for a w × h picture; clears the atlas when it is full.
    glm::ivec2 Allocate(int w, int h)
    {
        // In a 1024 atlas with the pen at x = 1000, a glyph 30 wide needs 1031 and so starts a new
        // row below the tallest glyph of this one.
        if (pen.x + w + ATLAS_GAP > atlasSize) {
            pen = {ATLAS_GAP, pen.y + shelfHeight + ATLAS_GAP};
            shelfHeight = 0;
        }
        if (pen.y + h + ATLAS_GAP > atlasSize) {
            // Growing starts over as well, since stored positions are fractions of the old size.
            // At the largest size only the clearing remains.
            atlasSize = std::min(2 * atlasSize, LARGEST_ATLAS_SIZE);
            ClearAtlas();
        }
        // Read after the checks above, which may have moved the pen to a new row or back to the
        // start.
        const glm::ivec2 at = pen;
        pen.x += w + ATLAS_GAP;
        shelfHeight = std::max(shelfHeight, h);
        return at;
    }
};

FontLibrary& FontLibrary::Get()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : impl(std::make_unique<Impl>())
{
    // Created before FreeType starts, so `Atlas` has a texture to return even if the fonts fail.
    impl->atlas = Texture::Create(Image(impl->atlasSize, impl->atlasSize));
    if (FT_Init_FreeType(&impl->library) != 0) {
        Log::Error("The font library could not start; text will not be drawn.");
        return;
    }
    for (size_t i = 0; i < FACE_FILES.size(); ++i) {
        Face& face = impl->faces[i];
        if (FT_New_Face(impl->library, FACE_FILES[i], 0, &face.ft) != 0) {
            Log::Error("The font {} is missing; install the game's font packages.", FACE_FILES[i]);
            face.ft = nullptr;
            // One missing font does not keep the others from loading.
            continue;
        }
        face.bitmapOnly = !FT_IS_SCALABLE(face.ft);
        // Takes its own reference to the FreeType face, which the destructor gives back
        // separately.
        face.hb = hb_ft_font_create_referenced(face.ft);
        // The same light hinting that `Glyph` draws with, so advances match the drawn shapes.
        hb_ft_font_set_load_flags(face.hb, face.bitmapOnly ? FT_LOAD_COLOR : FT_LOAD_TARGET_LIGHT);
    }
    if (const FT_Face body = impl->faces[0].ft) {
        impl->ascent = static_cast<float>(body->ascender) / body->units_per_EM;
        // FreeType gives the descender as negative below the baseline: -250 of 1000 units becomes
        // 0.25.
        impl->descent = static_cast<float>(-body->descender) / body->units_per_EM;
    }
}

FontLibrary::~FontLibrary()
{
    // HarfBuzz fonts go before the faces they refer to, and the library goes last because closing
    // it frees any faces still open.
    for (Face& face : impl->faces) {
        if (face.hb) {
            hb_font_destroy(face.hb);
        }
        if (face.ft) {
            FT_Done_Face(face.ft);
        }
    }
    if (impl->library) {
        FT_Done_FreeType(impl->library);
    }
}

FontFace FontLibrary::FaceFor(char32_t codePoint) const
{
    for (size_t i = 0; i < impl->faces.size(); ++i) {
        const FT_Face ft = impl->faces[i].ft;
        // Index 0 means that the face lacks the character, so the first face that has it wins.
        if (ft && FT_Get_Char_Index(ft, codePoint) != 0) {
            return static_cast<FontFace>(i);
        }
    }
    // Reached only when no face has the character.
    if (IsJoiner(codePoint)) {
        return FontFace::Emoji;
    }
    return FontFace::Body;
}

// Appends to `out` without clearing it, so a line can be built from runs in several faces. A
// missing face adds nothing.
void FontLibrary::Shape(FontFace which, std::string_view text, size_t start, size_t length,
                        int pixelSize, std::vector<ShapedGlyph>& out)
{
    Face& face = impl->FaceOf(which);
    if (!face.ft) {
        return;
    }
    impl->SetSize(face, pixelSize);
    const float scale = impl->StrikeScale(face, pixelSize);
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text is passed with the run marked inside it, so letters that join across the
    // run's edges get the right form. Clusters then count bytes from the start of the whole text,
    // not of the run.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                       static_cast<unsigned>(start), static_cast<int>(length));
    // Fills in script, direction and language from the characters themselves.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    constexpr float FIXED = 64.0f; // 26.6 fixed point
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index, not a character. An advance of 640 is 10
        // pixels before the strike scale.
        out.push_back(ShapedGlyph{
            which, info[i].codepoint, info[i].cluster, position[i].x_advance / FIXED * scale,
            glm::vec2(position[i].x_offset, position[i].y_offset) / FIXED * scale});
    }
    hb_buffer_destroy(buffer);
}

// The returned reference lasts until the atlas is next cleared, which another call to `Glyph` can
// cause; copy the image to keep it longer.
const FontLibrary::GlyphImage& FontLibrary::Glyph(FontFace which, uint32_t glyph, int pixelSize)
{
    const GlyphKey key{static_cast<uint32_t>(which), glyph, static_cast<uint32_t>(pixelSize)};
    if (auto found = impl->glyphs.find(key); found != impl->glyphs.end()) {
        return found->second;
    }
    // Stays empty for a space, a missing face or a failed load, and is cached like that so the
    // work is not repeated.
    GlyphImage image;
    Face& face = impl->FaceOf(which);
    if (face.ft) {
        impl->SetSize(face, pixelSize);
        const FT_Int32 flags = face.bitmapOnly ? (FT_LOAD_COLOR | FT_LOAD_RENDER)
                                               : (FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
        if (FT_Load_Glyph(face.ft, glyph, flags) == 0) {
            const FT_GlyphSlot slot = face.ft->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            const float scale = impl->StrikeScale(face, pixelSize);
            const int srcW = static_cast<int>(bitmap.width);
            const int srcH = static_cast<int>(bitmap.rows);
            // A picture of 100 × 80 at scale 0.25 becomes 25 × 20; very small ones keep at least
            // one pixel.
            const int w = std::max(1, static_cast<int>(std::lround(srcW * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(srcH * scale)));
            if (srcW > 0 && srcH > 0) {
                const glm::ivec2 at = impl->Allocate(w, h);
                Image part(w, h);
                const bool colour = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        // Box filter over the source pixels this one covers (one when unscaled).
                        const int x0 = x * srcW / w;
                        // Shrinking 100 columns to 25, x = 1 averages columns 4 to 7. When
                        // enlarging, the range could be empty, so it takes at least one column.
                        const int x1 = std::max(x0 + 1, (x + 1) * srcW / w);
                        const int y0 = y * srcH / h;
                        const int y1 = std::max(y0 + 1, (y + 1) * srcH / h);
                        float sum[4] = {0, 0, 0, 0};
                        for (int sy = y0; sy < y1; ++sy) {
                            // Rows lie `pitch` bytes apart, which can be more than the width takes
                            // up.
                            const uint8_t* row = bitmap.buffer + sy * bitmap.pitch;
                            for (int sx = x0; sx < x1; ++sx) {
                                if (colour) {
                                    // Premultiplied BGRA.
                                    sum[0] += row[sx * 4 + 2];
                                    sum[1] += row[sx * 4 + 1];
                                    sum[2] += row[sx * 4 + 0];
                                    sum[3] += row[sx * 4 + 3];
                                } else {
                                    // Plain glyphs have one byte of coverage per pixel, used as
                                    // alpha.
                                    sum[3] += row[sx];
                                }
                            }
                        }
                        const float n = static_cast<float>((x1 - x0) * (y1 - y0));
                        const float a = sum[3] / n;
                        uint8_t* out = part.At(x, h - 1 - y); // rows flip
                        if (colour) {
                            // Turns premultiplied colour back into straight colour: a mean of 64
                            // at alpha 128 gives 127. Fully clear pixels become black rather than
                            // dividing by zero.
                            const float unpremultiply = a > 0.0f ? 255.0f / a : 0.0f;
                            for (int c = 0; c < 3; ++c) {
                                out[c] = static_cast<uint8_t>(
                                    std::min(255.0f, sum[c] / n * unpremultiply));
                            }
                        } else {
                            // White everywhere, with the glyph's shape held in alpha alone.
                            out[0] = out[1] = out[2] = 255;
                        }
                        out[3] = static_cast<uint8_t>(a);
                    }
                }
                impl->atlas->UpdateRegion(at.x, at.y, part);
                // Read after `Allocate`, which may have just doubled the atlas.
                const glm::vec2 atlasSize(static_cast<float>(impl->atlasSize));
                image.uv =
                    Box{glm::vec2(at) / atlasSize, glm::vec2(at + glm::ivec2(w, h)) / atlasSize};
                image.size = {w, h};
                // The offset to the bottom-left corner: FreeType measures the top from the
                // baseline, so a top of 20 with 26 rows puts the bottom 6 pixels below it.
                image.bearing = {slot->bitmap_left * scale, (slot->bitmap_top - srcH) * scale};
                image.colour = colour;
            }
        }
    }
    // Stored only now because `Allocate` may clear the cache, which would drop an entry made
    // earlier.
    return impl->glyphs.emplace(key, image).first->second;
}

float FontLibrary::Ascent() const
{
    return impl->ascent;
}

float FontLibrary::Descent() const
{
    return impl->descent;
}

// This call may raise the generation, so a value read before it can be out of date afterwards.
Texture& FontLibrary::Atlas()
{
    // A new GL context starts textures clear: the glyphs are drawn into a clear atlas again.
    const uint64_t context = WindowSystem::ContextGeneration();
    if (context != impl->atlasContext) {
        // The first call only notes the context; nothing has been lost yet, so the glyphs are
        // kept.
        const bool first = impl->atlasContext == 0;
        impl->atlasContext = context;
        if (!first) {
            impl->ClearAtlas();
        }
    }
    return *impl->atlas;
}

uint64_t FontLibrary::Generation() const
{
    return impl->generation;
}

} // namespace palomir
