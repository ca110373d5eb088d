/*
 * Lays out a text, keeps the result between frames and draws it as quads from the font atlas. The
 * setters store text and style and drop the kept layouts; measuring and drawing go through
 * CurrentLayout, which chooses the wrap width, and LayoutFor, which reuses a layout or builds a
 * new one. Two layouts are kept, one wrapped and one on an unlimited width, so that asking for one
 * does not throw out the other. Const methods fill them, so a returned layout reference lasts only
 * until the next rebuild or reset.
 */
#include "platform/ui/UiText.h"

#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiDrawList.h"

#include <array>

namespace palomir {
namespace {

// World canvases are drawn at no one pixel size; their text is rasterised at this density
// and filtered.
constexpr float WORLD_PIXELS_PER_UNIT = 2.0f;

} // namespace

void UiText::SetText(std::string t)
{
    // Setting the same text again, as code running each frame may do, keeps both layouts.
    if (t != text) {
        text = std::move(t);
        cache.reset();
        unwrapped.reset();
    }
}

void UiText::SetStyle(const TextStyle& s)
{
    // LayoutFor does not compare styles, so each style change has to drop the layouts here; that
    // is why the setters below go through SetStyle.
    style = s;
    cache.reset();
    unwrapped.reset();
}

void UiText::SetSize(float size)
{
    TextStyle s = style;
    s.size = size;
    SetStyle(s);
}

void UiText::SetAlignment(glm::vec2 alignment)
{
    TextStyle s = style;
    s.alignment = alignment;
    SetStyle(s);
}

void UiText::SetRichText(bool on)
{
    TextStyle s = style;
    s.rich = on;
    SetStyle(s);
}

void UiText::SetWrap(bool on)
{
    TextStyle s = style;
    s.wrap = on;
    SetStyle(s);
}

void UiText::SetOutline(glm::vec4 c, float width)
{
    // Outline and shadow affect only the quads that Draw adds, not the layout, so the kept layouts
    // stay valid.
    outlineColour = c;
    outlineWidth = width;
}

void UiText::SetShadow(glm::vec4 c, glm::vec2 offset)
{
    shadowColour = c;
    shadowOffset = offset;
}

TextStyle UiText::EffectiveStyle() const
{
    // The graphic's colour replaces the one in the style. It ends up in the glyphs, which is why
    // LayoutFor compares it.
    TextStyle s = style;
    s.colour = colour;
    return s;
}

float UiText::PixelsPerUnit() const
{
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    if (canvas && canvas->Space() == CanvasSpace::World) {
        return WORLD_PIXELS_PER_UNIT;
    }
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

const TextLayout& UiText::LayoutFor(float width, float pixelsPerUnit) const
{
    // A width of 0 stands for no wrapping and has a slot of its own.
    std::optional<Cache>& slot = width > 0.0f ? cache : unwrapped;
    const uint64_t generation = FontLibrary::Get().Generation();
    // These inputs can change without passing through a setter here, so they are checked on each
    // call. Glyphs hold coordinates into the atlas, so a layout from another atlas generation is
    // rebuilt.
    if (!slot || slot->width != width || slot->pixelsPerUnit != pixelsPerUnit ||
        slot->colour != colour || slot->layout.AtlasGeneration() != generation) {
        slot = Cache{width, pixelsPerUnit, colour,
                     TextLayout::Build(text, EffectiveStyle(), width, pixelsPerUnit)};
    }
    return slot->layout;
}

const TextLayout& UiText::CurrentLayout() const
{
    const auto* rect = Owner().GetComponent<UiRect>();
    const float width = rect && style.wrap ? rect->Size().x : 0.0f;
    return LayoutFor(width, PixelsPerUnit());
}

glm::vec2 UiText::LayoutOrigin(const Box& box) const
{
    const TextLayout& layout = CurrentLayout();
    const float spare = box.Size().y - layout.Size().y;
    float left = box.min.x;
    // An unwrapped layout is built without the box's width, so it is aligned here. Text 140 wide,
    // centred in a box of 100, starts 20 left of it.
    if (!style.wrap) {
        left += (box.Size().x - layout.Size().x) * style.alignment.x;
    }
    // Y points up. With a box 100 high and a text 40 high, 60 are spare: alignment 1 puts the top
    // at the box's top, 0.5 puts it 30 lower, and 0 puts it 60 lower.
    return {left, box.max.y - spare * (1.0f - style.alignment.y)};
}

bool UiText::IsCutOff() const
{
    const auto* rect = Owner().GetComponent<UiRect>();
    if (!rect) {
        return false;
    }
    // Half a unit of slack, for sizes that are equal but for rounding.
    constexpr float SLACK = 0.5f;
    const glm::vec2 size = rect->Size();
    const glm::vec2 needed = CurrentLayout().Size();
    return needed.y > size.y + SLACK || needed.x > size.x + SLACK;
}

void UiText::Draw(UiDrawList& list, const Box& box, float alpha) const
{
    const TextLayout& layout = CurrentLayout();
    if (layout.Glyphs().empty()) {
        return;
    }
    Texture& atlas = FontLibrary::Get().Atlas();
    const glm::vec2 origin = LayoutOrigin(box);
    // Scale from the rectangle's layout size to its drawn size (a popup easing in).
    const auto* rect = Owner().GetComponent<UiRect>();
    const glm::vec2 layoutSize = rect ? rect->Size() : box.Size();
    // An axis with no layout size keeps scale 1, which avoids dividing by zero.
    const glm::vec2 scale{layoutSize.x > 0.0f ? box.Size().x / layoutSize.x : 1.0f,
                          layoutSize.y > 0.0f ? box.Size().y / layoutSize.y : 1.0f};
    // Glyph boxes are relative to the layout origin; this scales them about the box's lower-left
    // corner. With box.min 10, origin 14, glyph 6 and scale 0.5, the result is 10 + (4 + 6) × 0.5
    // = 15. The shift is scaled as well, so outlines shrink with the text.
    const auto place = [&](const Box& b, glm::vec2 shift) {
        return Box{box.min + (origin - box.min + b.min + shift) * scale,
                   box.min + (origin - box.min + b.max + shift) * scale};
    };
    // Shadow, outline and text are added in this order because later quads cover earlier ones.
    if (shadowColour.w > 0.0f) {
        const glm::vec4 c{shadowColour.x, shadowColour.y, shadowColour.z, shadowColour.w * alpha};
        for (const PlacedGlyph& g : layout.Glyphs()) {
            if (!g.colourGlyph) {
                list.AddQuad(atlas, place(g.box, shadowOffset), g.uv, c);
            }
        }
    }
    if (outlineWidth > 0.0f && outlineColour.w > 0.0f) {
        const glm::vec4 c{outlineColour.x, outlineColour.y, outlineColour.z,
                          outlineColour.w * alpha};
        // About 1/√2, so the diagonal copies lie as far out as the straight ones: width 2 moves
        // them 1.414 along each axis.
        constexpr float DIAGONAL = 0.7071f;
        const std::array<glm::vec2, 8> directions = {glm::vec2{1, 0},
                                                     {-1, 0},
                                                     {0, 1},
                                                     {0, -1},
                                                     {DIAGONAL, DIAGONAL},
                                                     {-DIAGONAL, DIAGONAL},
                                                     {DIAGONAL, -DIAGONAL},
                                                     {-DIAGONAL, -DIAGONAL}};
        for (const glm::vec2 d : directions) {
            for (const PlacedGlyph& g : layout.Glyphs()) {
                if (!g.colourGlyph) {
                    list.AddQuad(atlas, place(g.box, d * outlineWidth), g.uv, c);
                }
            }
        }
    }
    for (const PlacedGlyph& g : layout.Glyphs()) {
        list.AddQuad(atlas, place(g.box, glm::vec2(0.0f)), g.uv,
                     {g.colour.x, g.colour.y, g.colour.z, g.colour.w * alpha});
    }
}

float UiText::PreferredSize(Axis axis) const
{
    // The width is measured unwrapped even when wrapping is on, so it does not depend on the
    // current rectangle. The height does, so the width has to be settled first.
    if (axis == Axis::Horizontal) {
        return LayoutFor(0.0f, PixelsPerUnit()).Size().x;
    }
    return CurrentLayout().Size().y;
}

} // namespace palomir
