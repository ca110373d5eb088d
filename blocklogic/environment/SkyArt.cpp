/*
 * Computes the sky's colours and pictures in code, pixel by pixel. `SunElevation` is the base:
 * `MixAt` turns it into day, low-sun and night weights, `SkyStrip` paints them over time and
 * height, and `SampleStrip` reads the strip back with matching texel positions. The sun, moon and
 * star share the `Round` helper, while the moon's seas and the clouds take their texture from
 * `Fbm`. Pixels are written through `Put`, which turns float colours into bytes.
 */
#include "blocklogic/environment/SkyArt.h"

#include "platform/Noise.h"

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

using Key = DaytimeSystem::GradientKey;

constexpr float CHANNEL_MAX = 255.0f;

// Shared colours of the sky's low sun and of the night.
constexpr glm::vec3 GOLDEN_HORIZON{1.0f, 0.60f, 0.36f};
constexpr glm::vec3 GOLDEN_ZENITH{0.34f, 0.40f, 0.68f};
constexpr glm::vec3 NIGHT_HORIZON{0.14f, 0.20f, 0.40f};
constexpr glm::vec3 NIGHT_ZENITH{0.03f, 0.05f, 0.15f};

/// How much of the day's, the low sun's and the night's colours the sky has at a time.
struct SkyMix {
    float day = 0.0f;
    float golden = 0.0f;
    float night = 0.0f;
};

// The three weights add up to 1. At elevation 0 the sky is all golden; at 0.2 it is half day, half
// golden. Day needs more than 0.05 and night less than -0.05, so those two never overlap.
SkyMix MixAt(float t)
{
    // The sun's height decides: low around the horizon, night well below it.
    const float elevation = SkyArt::SunElevation(t);
    SkyMix mix;
    mix.day = glm::smoothstep(0.05f, 0.35f, elevation);
    // The edges run downwards, so the weight grows as the sun sinks: 0 at -0.05, 0.5 at -0.175, 1
    // at -0.3.
    mix.night = glm::smoothstep(-0.05f, -0.3f, elevation);
    mix.golden = std::max(0.0f, 1.0f - mix.day - mix.night);
    return mix;
}

// Four layers of noise, each twice as fine and half as strong as the one before. Dividing by the
// summed weights, 1.875, keeps the result within the range of a single layer.
float Fbm(float x, float y)
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float weight = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * Noise::Perlin(x, y);
        weight += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

void Put(Image& image, int x, int y, glm::vec4 colour)
{
    // Clamping comes before the cast, because converting a float outside a byte's range is
    // undefined.
    const glm::vec4 c = glm::round(glm::clamp(colour, 0.0f, 1.0f) * CHANNEL_MAX);
    uint8_t* pixel = image.At(x, y);
    for (int i = 0; i < 4; ++i) {
        pixel[i] = static_cast<uint8_t>(c[i]);
    }
}

/// A round picture: `shape` gives the colour at a distance from the centre (0..1 at the edge).
template<class Shape>
Image Round(int size, Shape shape)
{
    Image image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres. The corners lie beyond the circle, at a distance of up
            // to about 1.4, so a shape must cope with values above 1.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            Put(image, x, y, shape(std::sqrt(dx * dx + dy * dy), dx, dy));
        }
    }
    return image;
}

} // namespace

float SkyArt::SunElevation(float normalizedDaytime)
{
    // A quarter-day shift puts the sine's zero at sunrise: 0.25 gives 0, 0.5 gives 1, 0.75 gives 0
    // and midnight -1.
    return std::sin(glm::two_pi<float>() * (normalizedDaytime - SUNRISE));
}

// The keys stay in ascending time for `DaytimeSystem::Evaluate`, and the first and last share a
// colour so that midnight shows no jump.
std::vector<DaytimeSystem::GradientKey> SkyArt::AmbientGradient()
{
    // Night until a little before six, a warm dawn, white from eight to four, a dusk that
    // turns blue by half past seven.
    return {
        Key{0.0f, {0.44f, 0.48f, 0.68f, 1.0f}},   Key{0.18f, {0.44f, 0.48f, 0.68f, 1.0f}},
        Key{0.225f, {0.60f, 0.50f, 0.52f, 1.0f}}, Key{0.25f, {0.86f, 0.74f, 0.64f, 1.0f}},
        Key{0.285f, {0.96f, 0.92f, 0.86f, 1.0f}}, Key{0.34f, {1.0f, 1.0f, 1.0f, 1.0f}},
        Key{0.66f, {1.0f, 1.0f, 1.0f, 1.0f}},     Key{0.715f, {0.97f, 0.82f, 0.68f, 1.0f}},
        Key{0.76f, {0.62f, 0.46f, 0.50f, 1.0f}},  Key{0.82f, {0.44f, 0.48f, 0.68f, 1.0f}},
        Key{1.0f, {0.44f, 0.48f, 0.68f, 1.0f}},
    };
}

Image SkyArt::SkyStrip(glm::vec3 dayHorizon, glm::vec3 dayZenith)
{
    Image strip(STRIP_WIDTH, STRIP_HEIGHT);
    for (int x = 0; x < STRIP_WIDTH; ++x) {
        // The centre of the column, which `SampleStrip` undoes with its half-texel shift.
        const float t = (static_cast<float>(x) + 0.5f) / static_cast<float>(STRIP_WIDTH);
        const SkyMix m = MixAt(t);
        const glm::vec3 horizon =
            dayHorizon * m.day + GOLDEN_HORIZON * m.golden + NIGHT_HORIZON * m.night;
        const glm::vec3 zenith =
            dayZenith * m.day + GOLDEN_ZENITH * m.golden + NIGHT_ZENITH * m.night;
        for (int y = 0; y < STRIP_HEIGHT; ++y) {
            // Rows include both ends: row 0 is exactly the horizon and row 31 exactly the zenith.
            const float h = static_cast<float>(y) / static_cast<float>(STRIP_HEIGHT - 1);
            // The horizon's colour climbs a little before the zenith's takes over.
            const glm::vec3 colour = glm::mix(horizon, zenith, std::pow(h, 0.7f));
            Put(strip, x, y, glm::vec4(colour, 1.0f));
        }
    }
    return strip;
}

glm::vec3 SkyArt::SampleStrip(const Image& strip, float time, float height)
{
    // White for a missing strip, a neutral factor for callers that multiply by the colour.
    if (strip.Empty()) {
        return glm::vec3(1.0f);
    }
    // Only the fraction of the time counts, so 1.25 reads like 0.25. At time 0, u is -0.5, which
    // blends the last and first columns equally.
    const float u = (time - std::floor(time)) * static_cast<float>(strip.width) - 0.5f;
    const float v = std::clamp(height, 0.0f, 1.0f) * static_cast<float>(strip.height - 1);
    const int x0 = static_cast<int>(std::floor(u));
    const float fx = u - static_cast<float>(x0);
    const int y0 = std::min(static_cast<int>(v), strip.height - 1);
    // At height 1 the row above would lie outside the image, so the top row is used twice.
    const int y1 = std::min(y0 + 1, strip.height - 1);
    const float fy = v - static_cast<float>(y0);
    auto texel = [&](int x, int y) {
        // Handles the -1 and `width` columns that blending across midnight asks for.
        const int wrapped = ((x % strip.width) + strip.width) % strip.width;
        const uint8_t* p = strip.At(wrapped, y);
        return glm::vec3(p[0], p[1], p[2]) / CHANNEL_MAX;
    };
    const glm::vec3 bottom = glm::mix(texel(x0, y0), texel(x0 + 1, y0), fx);
    const glm::vec3 top = glm::mix(texel(x0, y1), texel(x0 + 1, y1), fx);
    return glm::mix(bottom, top, fy);
}

Image SkyArt::SunPicture()
{
    return Round(128, [](float d, float, float) {
        // A white-hot disc in a warm halo that fades to nothing at the edge.
        const float disc = 1.0f - glm::smoothstep(0.22f, 0.26f, d);
        // Disc and halo add up to 1.55 at the centre, hence the clamp on the alpha below.
        const float halo = std::pow(std::max(0.0f, 1.0f - d), 3.0f) * 0.55f;
        const glm::vec3 colour =
            glm::mix(glm::vec3(1.0f, 0.86f, 0.6f), glm::vec3(1.0f, 0.99f, 0.94f), disc);
        return glm::vec4(colour, std::clamp(disc + halo, 0.0f, 1.0f));
    });
}

Image SkyArt::MoonPicture()
{
    return Round(128, [](float d, float dx, float dy) {
        const float disc = 1.0f - glm::smoothstep(0.46f, 0.5f, d);
        // Darker seas, from a coarse noise over the face.
        const float seas = glm::smoothstep(0.5f, 0.7f, Fbm(dx * 2.2f + 7.0f, dy * 2.2f + 3.0f));
        const glm::vec3 colour =
            glm::mix(glm::vec3(0.93f, 0.94f, 0.98f), glm::vec3(0.70f, 0.73f, 0.82f), seas);
        // Without the floor at 0 the even power would make the glow grow again in the corners.
        const float glow = std::pow(std::max(0.0f, 1.0f - d), 4.0f) * 0.25f;
        return glm::vec4(colour, std::clamp(disc + glow, 0.0f, 1.0f));
    });
}

Image SkyArt::StarPicture()
{
    return Round(16, [](float d, float, float) {
        // A negative base with the power 2.5 would give NaN in the corners, so the distance is cut
        // off at the edge.
        const float core = std::pow(std::max(0.0f, 1.0f - d), 2.5f);
        return glm::vec4(1.0f, 1.0f, 1.0f, core);
    });
}

Image SkyArt::CloudPicture(int seed)
{
    constexpr int WIDTH = 128;
    constexpr int HEIGHT = 64;
    Image image(WIDTH, HEIGHT);
    // Each seed reads another stretch of the noise, 13.7 further along x and 6.85 along y.
    const float ox = static_cast<float>(seed) * 13.7f;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / WIDTH * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / HEIGHT * 2.0f - 1.0f;
            // Puffs inside an oval that thins out towards its rim.
            const float oval = 1.0f - glm::smoothstep(0.45f, 1.0f, std::sqrt(u * u + v * v));
            const float puffs = Fbm(u * 2.5f + ox, v * 1.6f + ox * 0.5f);
            // The oval acts twice: it lifts the puffs over the threshold near the middle, then
            // fades what is left to 0 at the rim. Puffs of 0.5 give about 0.92 at the centre,
            // where the factor is 1.3, and nothing where it falls to 0.55.
            const float density =
                glm::smoothstep(0.42f, 0.7f, puffs * (0.55f + 0.75f * oval)) * oval;
            const float shade = 0.9f + 0.1f * puffs;
            Put(image, x, y, glm::vec4(glm::vec3(shade), density));
        }
    }
    return image;
}

} // namespace palomir
