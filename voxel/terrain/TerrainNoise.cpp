/*
 * Scales positions into coordinates for the platform's noise functions, then filters, averages or
 * sums what they return. Overloads without a seed forward to the seeded ones with the world seed,
 * so their results follow SetWorldSeed. White noise reseeds a random source from the position and
 * takes one draw. Worley and value noise draw from the global source in whatever state it was
 * left, so their results depend on the calls made before them.
 */
#include "voxel/terrain/TerrainNoise.h"

#include <algorithm>
#include <cmath>

#include "platform/Noise.h"
#include "platform/Random.h"

namespace palomir {
namespace {

constexpr float OFFSET_BASE = 16.0f;
constexpr float CELL_NUDGE = 0.1f;
constexpr float CLASSIC_CELL_SCALE = 0.0625f;
constexpr int WHITE_NOISE_ROW = 1000;
constexpr int HYBRID_OCTAVES = 4;

} // namespace

float TerrainNoise::GetPerlinNonFilter(glm::vec2 position, float offset, float scale, int seed)
{
    // The offset is part of the divisor, so it stretches the pattern and does not shift it: 0
    // divides by 16, 100 divides by 116. It must not be -16.
    const float d = offset + OFFSET_BASE;
    const auto fullSeed = static_cast<float>(seed);
    // Half the seed truncates toward zero: -7 gives -3.
    const int truncatedHalf = seed / 2;
    const auto halfSeed = static_cast<float>(truncatedHalf);
    // With x = 5, y = 5, seed 10, offset 0 and scale 1, u is 15.1 / 16 = 0.94375 and v is 10.1 /
    // 16 = 0.63125.
    const float u = ((position.x + fullSeed) + CELL_NUDGE) / d * scale;
    const float v = ((position.y + halfSeed) + CELL_NUDGE) / d * scale;
    return Noise::Perlin(u, v);
}

float TerrainNoise::GetPerlinNonFilter(glm::vec2 position, float offset, float scale)
{
    return GetPerlinNonFilter(position, offset, scale, worldSeed);
}

float TerrainNoise::Get2DPerlin(glm::vec2 position, float offset, float scale, int seed)
{
    return ApplyFilter(GetPerlinNonFilter(position, offset, scale, seed));
}

float TerrainNoise::Get2DPerlin(glm::vec2 position, float offset, float scale)
{
    return Get2DPerlin(position, offset, scale, worldSeed);
}

float TerrainNoise::ApplyFilter(float noise)
{
    // A raw 0.15 gives n = 0.038 and ends as 0.2; 0.2 gives 0.0676 and ends as 0.338; 0.5 gives
    // 0.4225 and passes unchanged.
    const float m = 1.3f * noise;
    const float n = m * m;
    if (n < 0.05f) {
        return std::clamp(4.0f * n, 0.2f, 0.3f);
    }
    if (n < 0.07f) {
        return std::clamp(5.0f * n, 0.31f, 0.39f);
    }
    return std::clamp(n, 0.4f, 1.0f);
}

float TerrainNoise::Get2DClassicPerlin(glm::vec2 position, float offset, float scale)
{
    // The offset is added after scaling here, so it does shift the pattern. The world seed plays
    // no part.
    return Noise::ClassicPerlin({(position.x + CELL_NUDGE) * CLASSIC_CELL_SCALE * scale + offset,
                                 (position.y + CELL_NUDGE) * CLASSIC_CELL_SCALE * scale + offset});
}

namespace {

template<class N>
bool PairMeanAbove(glm::vec3 position, float offset, float scale, float threshold, N noise)
{
    const float x = (position.x + offset + CELL_NUDGE) * scale;
    const float y = (position.y + offset + CELL_NUDGE) * scale;
    const float z = (position.z + offset + CELL_NUDGE) * scale;
    // Both orders of each pair are sampled, because noise(x, y) need not equal noise(y, x).
    const float sum =
        noise(x, y) + noise(y, z) + noise(x, z) + noise(y, x) + noise(z, y) + noise(z, x);
    return threshold < sum / 6.0f;
}

} // namespace

bool TerrainNoise::Get3DPerlin(glm::vec3 position, float offset, float scale, float threshold)
{
    return PairMeanAbove(position, offset, scale, threshold,
                         [](float a, float b) { return Noise::Perlin(a, b); });
}

bool TerrainNoise::Get3DClassicPerlin(glm::vec3 position, float offset, float scale,
                                      float threshold)
{
    return PairMeanAbove(position, offset, scale, threshold,
                         [](float a, float b) { return Noise::ClassicPerlin({a, b}); });
}

namespace {

void Reseed(Random& source, float x, float y, int seed)
{
    // x = 2, y = 5 and seed 7 give 2012. Positions with the same x * 1000 + y share a draw: (2,
    // 1000) and (3, 0) both give 3000 plus the seed.
    const float k = (x * static_cast<float>(WHITE_NOISE_ROW) + y) + static_cast<float>(seed);
    source.Seed(static_cast<int64_t>(static_cast<int32_t>(k)));
}

void ReseedGlobal(float x, float y, int seed)
{
    Reseed(Random::Global(), x, y, seed);
}

} // namespace

float TerrainNoise::Get2DWhiteNoise(float x, float y, int seed)
{
    ReseedGlobal(x, y, seed);
    return Random::Global().Value();
}

float TerrainNoise::Get2DWhiteNoise(float x, float y)
{
    return Get2DWhiteNoise(x, y, worldSeed);
}

int TerrainNoise::Get2DWhiteNoiseInRange(float x, float y, int max, int seed)
{
    ReseedGlobal(x, y, seed);
    return Random::Global().Range(0, max);
}

int TerrainNoise::Get2DWhiteNoiseInRange(float x, float y, int max, int seed, Random& source)
{
    Reseed(source, x, y, seed);
    return source.Range(0, max);
}

int TerrainNoise::Get2DWhiteNoiseInRange(float x, float y, int max)
{
    return Get2DWhiteNoiseInRange(x, y, max, worldSeed);
}

float TerrainNoise::CloudNoise(float x, float y, float z, float scale, int octaves,
                               float persistence, float lacunarity)
{
    float amplitude = 1.0f;
    float sum = 0.0f;
    float weight = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * Noise::Perlin(scale * x, scale * z);
        weight += amplitude;
        scale *= lacunarity;
        amplitude *= persistence;
    }
    // Three octaves at persistence 0.5 weigh 1 + 0.5 + 0.25 = 1.75. With no octaves the weight is
    // 0 and the result is 0, not a division by zero.
    return weight > 0.0f ? sum / weight : 0.0f;
}

float TerrainNoise::WorleyNoise(glm::vec3 position, float scale)
{
    const glm::vec3 p = position * scale;
    const glm::vec3 c = glm::floor(p);
    float best = 1.0f;
    Random& random = Random::Global();
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            for (int k = -1; k <= 1; ++k) {
                // Separate statements fix the order of the draws; as constructor arguments they
                // could be evaluated in any order. One call takes 81 draws, so a repeated call at
                // the same position sees other feature points.
                const float r1 = random.Value();
                const float r2 = random.Value();
                const float r3 = random.Value();
                const glm::vec3 feature(c.x + static_cast<float>(i) + r1,
                                        c.y + static_cast<float>(j) + r2,
                                        c.z + static_cast<float>(k) + r3);
                best = std::min(best, glm::distance(p, feature));
            }
        }
    }
    return best;
}

namespace {

float Blend(float f, float w, float blendFactor)
{
    // A factor outside 0..1 acts like the nearer end: pure Perlin or pure Worley.
    const float t = std::clamp(blendFactor, 0.0f, 1.0f);
    return f + t * (w - f);
}

} // namespace

float TerrainNoise::HybridCloudNoise(glm::vec3 position, float perlinScale, float worleyScale,
                                     float blendFactor)
{
    float amplitude = 1.0f;
    float scale = perlinScale;
    float sum = 0.0f;
    float weight = 0.0f;
    for (int o = 0; o < HYBRID_OCTAVES; ++o) {
        sum += amplitude * Noise::Perlin(position.x * scale, position.z * scale);
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 2.0f;
    }
    // The weight is 1 + 0.5 + 0.25 + 0.125 = 1.875. The y coordinate counts through the Worley
    // part alone.
    return Blend(sum / weight, WorleyNoise(position, worleyScale), blendFactor);
}

float TerrainNoise::HybridCloudNoise(glm::vec3 position, float perlinScale, float worleyScale,
                                     float blendFactor, float timeOffset)
{
    const float f =
        Noise::Perlin((position.x + timeOffset) * perlinScale, position.z * perlinScale);
    // Time moves the Perlin part along x; the Worley part is sampled at the unshifted position.
    return Blend(f, WorleyNoise(position, worleyScale), blendFactor);
}

float TerrainNoise::ValueNoise(glm::vec2 position)
{
    // The sum can be negative: (-2.5, 1.2) gives -3 + 1 = -2, and the draw is scaled by that.
    const int sum =
        static_cast<int>(std::floor(position.x)) + static_cast<int>(std::floor(position.y));
    return Random::Global().Value() * static_cast<float>(sum);
}

} // namespace palomir
