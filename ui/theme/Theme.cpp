/*
 * Supplies the theme's colours from hex codes and paints its pictures in code, so no image files
 * are loaded here. The shapes are white with their form in the alpha channel: a distance function
 * gives the coverage of each pixel, and ThemeParts tints the result. Each picture is painted on
 * the first call for it and kept in a function-local static, so later calls return a reference to
 * the same sprite.
 */
#include "ui/theme/Theme.h"

#include "platform/Image.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace palomir {
namespace {

// Pictures are drawn at twice the reference size, so they stay sharp up to 2560 × 1440.
constexpr float PIXELS_PER_UNIT = 2.0f;
// In pixels: a radius of 20 canvas units at two pixels a unit is 40.
constexpr int PANEL_RADIUS = 20 * 2;
constexpr int PILL_RADIUS = 14 * 2;
constexpr int SHADOW_BLUR = 12 * 2;

// Takes 0xRRGGBB. For 0xF2994A the red byte is 0xF2 = 242, which gives 242 / 255 ≈ 0.95.
glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

/// Distance from a point to a rounded rectangle of half-size `half` and corner `radius`,
/// centred at the origin; negative inside.
float RoundedDistance(glm::vec2 p, glm::vec2 half, float radius)
{
    // For a half-size of (10, 10) and a radius of 4, the point (10, 0) gives q = (4, -6). The
    // first term is 4 and the second 0, so the distance is 4 + 0 - 4 = 0, on the edge.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// A white picture whose alpha is `coverage(x, y)` at each pixel centre.
Sprite Paint(int width, int height, glm::vec4 border,
             const std::function<float(glm::vec2)>& coverage)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            const float a = std::clamp(coverage(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    Sprite sprite = Sprite::Whole(Sprite::Lasting(image), PIXELS_PER_UNIT);
    // The border marks the parts that keep their size when the sprite is sliced, in pixels of this
    // picture.
    sprite.border = border;
    return sprite;
}

Sprite RoundedSprite(int radius, bool bottomRounded)
{
    // A radius of 40 gives a picture of 84 pixels with borders of 41, which leaves 2 pixels in the
    // middle to stretch. The half-size of 41 keeps a one-pixel margin around the shape, so its
    // soft edge is not cut off.
    const int size = radius * 2 + 4;
    const glm::vec2 centre(size * 0.5f);
    const glm::vec2 half(size * 0.5f - 1.0f);
    const float b = static_cast<float>(radius + 1);
    return Paint(size, size, {b, b, b, b}, [=](glm::vec2 p) {
        glm::vec2 q = p - centre;
        if (!bottomRounded && q.y < 0.0f) {
            q.y = 0.0f; // below the middle the sides run straight down and out of the picture
        }
        // Softens the edge over one pixel: a centre on the outline gets 0.5, one half a pixel
        // inside gets 1 and one half a pixel outside gets 0.
        return 0.5f - RoundedDistance(q, half, static_cast<float>(radius));
    });
}

} // namespace

glm::vec4 Theme::Cream()
{
    return Hex(0xFFF6E2);
}
glm::vec4 Theme::CreamDark()
{
    return Hex(0xF3E3C3);
}
glm::vec4 Theme::Ink()
{
    return Hex(0x5B3A21);
}
glm::vec4 Theme::InkSoft()
{
    return Hex(0x9C7B5E);
}
glm::vec4 Theme::OnColour()
{
    return Hex(0xFFFFFF);
}
glm::vec4 Theme::TitleBand()
{
    return Hex(0xF2994A);
}
glm::vec4 Theme::Dimmer()
{
    return Hex(0x1E1408, 0.55f);
}
glm::vec4 Theme::Shadow()
{
    return Hex(0x3A2410, 0.35f);
}
glm::vec4 Theme::WorldText()
{
    return Hex(0xFFFFFF);
}
glm::vec4 Theme::WorldOutline()
{
    return Hex(0x2B1B0E, 0.9f);
}

glm::vec4 Theme::Role(ButtonRole role)
{
    switch (role) {
    case ButtonRole::Primary:
        return Hex(0x5DBB46);
    case ButtonRole::Secondary:
        return Hex(0x3E9BE0);
    case ButtonRole::Danger:
        return Hex(0xE5533D);
    case ButtonRole::Cost:
        return Hex(0xF5B324);
    }
    // Reached only by a value outside the enum, which gets the colour of Secondary.
    return Hex(0x3E9BE0);
}

glm::vec4 Theme::Lighter(glm::vec4 c, float amount)
{
    // Moves each channel part of the way to white and keeps the alpha: 0.2 with an amount of 0.15
    // becomes 0.2 + 0.8 × 0.15 = 0.32.
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), amount), c.w};
}

glm::vec4 Theme::Darker(glm::vec4 c, float amount)
{
    // Scales towards black and keeps the alpha: 0.8 with an amount of 0.25 becomes 0.6.
    return {glm::vec3(c) * (1.0f - amount), c.w};
}

const Sprite& Theme::Panel()
{
    static const Sprite sprite = RoundedSprite(PANEL_RADIUS, true);
    return sprite;
}

const Sprite& Theme::BandTop()
{
    static const Sprite sprite = RoundedSprite(PANEL_RADIUS, false);
    return sprite;
}

const Sprite& Theme::Pill()
{
    static const Sprite sprite = RoundedSprite(PILL_RADIUS, true);
    return sprite;
}

const Sprite& Theme::SoftShadow()
{
    static const Sprite sprite = [] {
        const int radius = PANEL_RADIUS;
        const int size = (radius + SHADOW_BLUR) * 2 + 4;
        const glm::vec2 centre(size * 0.5f);
        const glm::vec2 half(size * 0.5f - SHADOW_BLUR - 2.0f);
        const float b = static_cast<float>(radius + SHADOW_BLUR + 2);
        return Paint(size, size, {b, b, b, b}, [=](glm::vec2 p) {
            const float d = RoundedDistance(p - centre, half, static_cast<float>(radius));
            // The blur of 24 pixels spreads to both sides of the outline: t is 1 at 24 pixels
            // inside, 0.5 on the outline and 0 at 24 pixels outside. The next line eases the two
            // ends so that the shadow has no visible start or stop.
            const float t = std::clamp(0.5f - d / (2.0f * SHADOW_BLUR), 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        });
    }();
    return sprite;
}

const Sprite& Theme::Circle()
{
    static const Sprite sprite = [] {
        constexpr int SIZE = 64;
        const glm::vec2 centre(SIZE * 0.5f);
        // The zero border leaves nothing to slice. At two pixels a unit the 64 pixels make 32
        // units, the size of the switch knob and the slider handle.
        return Paint(SIZE, SIZE, glm::vec4(0.0f), [=](glm::vec2 p) {
            return 0.5f - (glm::length(p - centre) - (SIZE * 0.5f - 1.0f));
        });
    }();
    return sprite;
}

const Sprite& Theme::Backdrop()
{
    static const Sprite sprite = [] {
        constexpr int WIDTH = 256;
        constexpr int HEIGHT = 256;
        Image image(WIDTH, HEIGHT);
        const glm::vec3 skyTop = glm::vec3(Hex(0x6EC6F5));
        const glm::vec3 skyLow = glm::vec3(Hex(0xD8F1FF));
        const glm::vec3 hillFar = glm::vec3(Hex(0x9ED87A));
        const glm::vec3 hillNear = glm::vec3(Hex(0x6CBF4E));
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const float u = x / static_cast<float>(WIDTH);
                const float v = y / static_cast<float>(HEIGHT);
                // Row 0 is the bottom, so v rises from the low sky colour to the top one. The
                // power of 0.8 brings the top colour in sooner: halfway up, the mix is already
                // about 0.57.
                glm::vec3 c = glm::mix(skyLow, skyTop, std::pow(v, 0.8f));
                // Two rolling hills; their edges are softened over about a pixel.
                const float far =
                    0.36f + 0.06f * std::sin(u * 7.0f + 1.3f) + 0.03f * std::sin(u * 17.0f);
                const float near =
                    0.22f + 0.07f * std::sin(u * 4.3f + 4.0f) + 0.02f * std::sin(u * 23.0f + 2.0f);
                const float pixel = 1.0f / HEIGHT;
                c = glm::mix(c, hillFar, std::clamp((far - v) / pixel, 0.0f, 1.0f));
                // Painted after the far hill, so the near one covers it where they overlap. Its
                // shade rises with height, from 0.9 at the bottom to 1.0 at v = 0.25.
                c = glm::mix(c, hillNear * (0.9f + 0.4f * v),
                             std::clamp((near - v) / pixel, 0.0f, 1.0f));
                uint8_t* p = image.At(x, y);
                for (int i = 0; i < 3; ++i) {
                    p[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f);
                }
                p[3] = 255;
            }
        }
        return Sprite::Whole(Sprite::Lasting(image), 1.0f);
    }();
    return sprite;
}

} // namespace palomir
