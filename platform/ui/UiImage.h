// A picture or a plain colour in a UI rectangle.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Sprite.h"

namespace palomir {

/// Draws a sprite (or plain colour, without one) over its rectangle, tinted by its colour.
/// Simple stretches the sprite; sliced keeps the sprite's borders at their size and stretches
/// the middle (nine-slice); filled shows only the part `FillAmount` of it, from the left or
/// from the bottom (a sliced sprite is drawn whole, nine-sliced, into that part, so a rounded
/// bar keeps its ends). Reports the sprite's size as its preferred size.
class UiImage : public Graphic, public LayoutElement {
public:
    enum class Mode { Simple, Sliced, Filled };
    enum class FillDirection { LeftToRight, BottomToTop };

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite s) { sprite = std::move(s); }
    Mode GetMode() const { return mode; }
    void SetMode(Mode m) { mode = m; }
    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    void SetFillDirection(FillDirection d) { fillDirection = d; }
    /// Keeps the sprite's proportions inside the rectangle (simple mode).
    void SetPreserveAspect(bool on) { preserveAspect = on; }
    /// Fills the whole rectangle with the sprite's middle, cut to the rectangle's proportions
    /// rather than stretched (simple mode): a photograph in a frame of another shape. Takes
    /// the place of `SetPreserveAspect` while on.
    void SetCropToFill(bool on) { cropToFill = on; }

    void Draw(UiDrawList& list, const Box& box, float alpha) const override;
    float PreferredSize(Axis axis) const override;

private:
    void DrawSliced(UiDrawList& list, const Box& box, glm::vec4 tint) const;
    Box SpriteUv() const;

    Sprite sprite;
    Mode mode = Mode::Simple;
    FillDirection fillDirection = FillDirection::LeftToRight;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool cropToFill = false;
};

} // namespace palomir
