/*
 * Turns one image element into textured quads. Draw stops early on an invisible tint, then takes
 * one of three routes: nine slices, a part of the rectangle up to the fill amount, or a single
 * quad that may be cropped or fitted. Positions stay in the units of the box passed in, while
 * SpriteUv supplies the matching piece of texture as fractions.
 */
#include "platform/ui/UiImage.h"

#include "platform/ui/UiDrawList.h"

#include <algorithm>

namespace palomir {

void UiImage::SetFillAmount(float amount)
{
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Region x and y are a corner, z and w an extent, in texture pixels: (64, 0, 32, 32) in a 128 by
// 128 texture gives 0.5..0.75 by 0..0.25. Without a sprite there is no texture size to divide by,
// so the full range is returned.
Box UiImage::SpriteUv() const
{
    if (!sprite) {
        return Box{glm::vec2(0.0f), glm::vec2(1.0f)};
    }
    const glm::vec2 size(sprite.texture->Width(), sprite.texture->Height());
    const glm::vec2 min = glm::vec2(sprite.region.x, sprite.region.y) / size;
    const glm::vec2 max =
        glm::vec2(sprite.region.x + sprite.region.z, sprite.region.y + sprite.region.w) / size;
    return Box{min, max};
}

void UiImage::Draw(UiDrawList& list, const Box& box, float alpha) const
{
    const glm::vec4 tint = Tinted(alpha);
    if (tint.w <= 0.0f) {
        return;
    }
    Texture& texture = sprite ? *sprite.texture : *Sprite::White();
    const Box uv = SpriteUv();
    if (mode == Mode::Sliced && sprite.IsSliced()) {
        DrawSliced(list, box, tint);
        return;
    }
    if (mode == Mode::Filled) {
        if (fillAmount <= 0.0f) {
            return;
        }
        Box part = box;
        Box partUv = uv;
        const int i = fillDirection == FillDirection::LeftToRight ? 0 : 1;
        part.max[i] = box.min[i] + box.Size()[i] * fillAmount;
        if (sprite.IsSliced()) {
            // A bar with rounded ends keeps them at any fill: the slices shrink with the part.
            DrawSliced(list, part, tint);
            return;
        }
        // The texture is cut by the same fraction as the rectangle, so the picture is uncovered,
        // not squeezed: at 0.25 a bar 200 wide draws 50 units with the first quarter of the
        // sprite.
        partUv.max[i] = uv.min[i] + uv.Size()[i] * fillAmount;
        list.AddQuad(texture, part, partUv, tint);
        return;
    }
    Box drawn = box;
    Box shownUv = uv;
    const bool crop = cropToFill && sprite && sprite.region.z > 0 && sprite.region.w > 0 &&
                      box.Size().x > 0.0f && box.Size().y > 0.0f;
    if (crop) {
        const glm::vec2 spriteSize = sprite.Size();
        // The larger ratio covers both axes. A 100 by 100 sprite in a 200 by 100 box gets scale 2,
        // so the box shows its full width and the middle half of its height.
        const float scale = std::max(box.Size().x / spriteSize.x, box.Size().y / spriteSize.y);
        // The part of the sprite that the rectangle shows, around its middle.
        const glm::vec2 half = uv.Size() * (box.Size() / (spriteSize * scale)) * 0.5f;
        shownUv = Box{uv.Centre() - half, uv.Centre() + half};
    }
    // A cut picture already keeps its proportions, over the whole rectangle.
    if (preserveAspect && !crop && sprite && sprite.region.z > 0 && sprite.region.w > 0) {
        const glm::vec2 spriteSize = sprite.Size();
        const float scale = std::min(box.Size().x / spriteSize.x, box.Size().y / spriteSize.y);
        const glm::vec2 size = spriteSize * scale;
        drawn.min = box.Centre() - size * 0.5f;
        drawn.max = drawn.min + size;
    }
    list.AddQuad(texture, drawn, shownUv, tint);
}

void UiImage::DrawSliced(UiDrawList& list, const Box& box, glm::vec4 tint) const
{
    const Box uv = SpriteUv();
    const glm::vec2 texSize(sprite.texture->Width(), sprite.texture->Height());
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    glm::vec4 border = sprite.border / sprite.pixelsPerUnit;
    const glm::vec2 size = box.Size();
    // Each axis shrinks on its own: borders of 10 and 10 in a width of 10 get 0.5 and become 5 and
    // 5. The texture cuts below keep the full border, so a corner is squashed, not cropped.
    const float fitX = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
    border *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {box.min.x, box.min.x + border.x, box.max.x - border.z, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + border.y, box.max.y - border.w, box.max.y};
    const float us[4] = {uv.min.x, uv.min.x + sprite.border.x / texSize.x,
                         uv.max.x - sprite.border.z / texSize.x, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + sprite.border.y / texSize.y,
                         uv.max.y - sprite.border.w / texSize.y, uv.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Box part{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // A zero border, or a middle squeezed out by the borders, leaves nothing to draw here.
            if (part.IsEmpty()) {
                continue;
            }
            list.AddQuad(*sprite.texture, part,
                         Box{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, tint);
        }
    }
}

float UiImage::PreferredSize(Axis axis) const
{
    if (!sprite) {
        return 0.0f;
    }
    return sprite.Size()[static_cast<int>(axis)] / sprite.pixelsPerUnit;
}

} // namespace palomir
