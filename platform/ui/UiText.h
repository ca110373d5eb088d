// Text in a UI rectangle.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLayout.h"

#include <optional>
#include <string>

namespace palomir {

/// Draws a text inside its rectangle, wrapped to its width and aligned as its style says; the
/// graphic's colour is the text's colour. Its preferred width is the text on one line, its
/// preferred height that of the text wrapped to the current width. An outline (for text over
/// the world) is drawn around every glyph. Rich text is on by default: switch it off for
/// anything a player typed.
class UiText : public Graphic, public LayoutElement {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string t);
    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& s);
    void SetSize(float size);
    void SetAlignment(glm::vec2 alignment);
    void SetRichText(bool on);
    void SetWrap(bool on);
    /// An outline `width` units wide around every glyph; width 0 removes it.
    void SetOutline(glm::vec4 outlineColour, float width);
    /// A copy of the text in `shadowColour` drawn `offset` units away, under it; zero alpha
    /// removes it.
    void SetShadow(glm::vec4 shadowColour, glm::vec2 offset);

    /// The layout for the current rectangle and canvas scale (rebuilt when either changed).
    const TextLayout& CurrentLayout() const;
    /// The layout's top-left corner in canvas units, inside `box`, after vertical alignment.
    glm::vec2 LayoutOrigin(const Box& box) const;
    /// True when the text does not fit its rectangle: more lines than its height holds, or an
    /// unwrapped line wider than it.
    bool IsCutOff() const;

    void Draw(UiDrawList& list, const Box& box, float alpha) const override;
    void CalculateLayoutInput(Axis axis) override {}
    float MinSize(Axis axis) const override { return 0.0f; }
    float PreferredSize(Axis axis) const override;

private:
    const TextLayout& LayoutFor(float width, float pixelsPerUnit) const;
    float PixelsPerUnit() const;
    TextStyle EffectiveStyle() const;

    std::string text;
    TextStyle style;
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    glm::vec4 shadowColour{0.0f};
    glm::vec2 shadowOffset{0.0f};

    struct Cache {
        float width;
        float pixelsPerUnit;
        glm::vec4 colour;
        TextLayout layout;
    };
    mutable std::optional<Cache> cache;
    mutable std::optional<Cache> unwrapped;
};

} // namespace palomir
