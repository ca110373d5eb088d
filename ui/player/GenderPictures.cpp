/*
 * Paints the boy and girl badges pixel by pixel and hands them out as sprites. Draw turns
 * distances to the rim, to the badge's edge and to a symbol's centre line into blend weights
 * through Cover, then layers face, rim and symbol in that order. The symbol functions return the
 * distance to the nearest of a ring and a few line segments. Both badges are painted on the first
 * call of All and kept for later calls.
 */
#include "ui/player/GenderPictures.h"

#include "platform/Image.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace palomir {
namespace {

constexpr float PIXELS_PER_UNIT = 2.0f;
/// In badge units: the badge spans -1 to 1 on both axes, y up.
constexpr float RIM = 0.12f;
constexpr float STROKE = 0.11f;
constexpr float RING_RADIUS = 0.3f;
constexpr float HIGHLIGHT_RADIUS = 0.78f;

struct Look {
    glm::vec3 face;
    glm::vec3 rim;
};
constexpr Look BOY{{0.29f, 0.60f, 0.93f}, {0.18f, 0.42f, 0.74f}};
constexpr Look GIRL{{0.95f, 0.47f, 0.67f}, {0.78f, 0.30f, 0.50f}};
constexpr glm::vec3 SYMBOL{1.0f, 1.0f, 1.0f};

// Projects `p` onto the line and clamps to its ends, which gives strokes round caps. `a` and `b`
// must differ, or the division is 0 / 0.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

float Ring(glm::vec2 p, glm::vec2 centre)
{
    return std::abs(glm::length(p - centre) - RING_RADIUS);
}

/// Distance from the symbol's centre line; the stroke is drawn within `STROKE / 2` of it.
float BoySymbol(glm::vec2 p)
{
    const glm::vec2 centre(-0.14f, -0.14f);
    const glm::vec2 tip(0.5f, 0.5f);
    const float arm = 0.26f;
    // The shaft starts on the ring rather than at its centre, so the ring stays hollow: -0.14 +
    // 0.707 * 0.3 is about 0.07 on both axes.
    const glm::vec2 start = centre + glm::normalize(tip - centre) * RING_RADIUS;
    return std::min({Ring(p, centre), Segment(p, start, tip),
                     Segment(p, tip, tip - glm::vec2(arm, 0)),
                     Segment(p, tip, tip - glm::vec2(0, arm))});
}

float GirlSymbol(glm::vec2 p)
{
    const glm::vec2 centre(0.0f, 0.2f);
    const float stemTop = centre.y - RING_RADIUS;
    const float stemBottom = -0.64f;
    const float bar = -0.42f;
    const float halfBar = 0.2f;
    return std::min({Ring(p, centre), Segment(p, {0.0f, stemTop}, {0.0f, stemBottom}),
                     Segment(p, {-halfBar, bar}, {halfBar, bar})});
}

/// Coverage of an edge at signed distance `d` (negative inside), over about a pixel.
float Cover(float d, float pixel)
{
    return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

Sprite Draw(const Look& look, const std::function<float(glm::vec2)>& symbol)
{
    Image image(GenderPictures::PIXELS, GenderPictures::PIXELS);
    const float pixel = 2.0f / GenderPictures::PIXELS;
    for (int y = 0; y < GenderPictures::PIXELS; ++y) {
        for (int x = 0; x < GenderPictures::PIXELS; ++x) {
            // Samples pixel centres: x = 0 gives 0.5 * 0.03125 - 1, about -0.984.
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) * pixel - 1.0f;
            const float r = glm::length(p);
            // A rim around a face that is lit from the top left, a white symbol on top.
            const float light = 0.5f + 0.5f * glm::dot(p, glm::normalize(glm::vec2(-1.0f, 1.0f)));
            // 0.8 at the centre, falling to a flat 0.3 from HIGHLIGHT_RADIUS outwards.
            const float shine =
                std::min(1.0f, light * std::clamp(1.0f - r / HIGHLIGHT_RADIUS, 0.0f, 1.0f) + 0.3f);
            glm::vec3 c =
                glm::mix(look.face * 0.92f, glm::min(look.face * 1.12f, glm::vec3(1.0f)), shine);
            c = glm::mix(c, look.rim, Cover(1.0f - RIM - r, pixel));
            c = glm::mix(c, SYMBOL, Cover(symbol(p) - STROKE / 2, pixel));
            uint8_t* out = image.At(x, y);
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            }
            // The edge is moved in by a pixel, so alpha reaches 0 before the picture's border can
            // cut the circle flat.
            out[3] = static_cast<uint8_t>(std::lround(Cover(r - 1.0f + pixel, pixel) * 255.0f));
        }
    }
    return Sprite::Whole(Sprite::Lasting(image), PIXELS_PER_UNIT);
}

} // namespace

const std::array<Sprite, 2>& GenderPictures::All()
{
    static const std::array<Sprite, 2> pictures{Draw(BOY, BoySymbol), Draw(GIRL, GirlSymbol)};
    return pictures;
}

} // namespace palomir
