// The world's own noise operations over the platform's noise functions.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace palomir {

class Random;

/// The noise that terrain, tree choice and clouds are drawn from. The arithmetic (single
/// precision, in this order) is part of the world format. The seeded and filtering functions are
/// pure and run in jobs; the white-noise, Worley, value and hybrid functions draw from the
/// global random source and belong to the main thread.
class TerrainNoise {
public:
    /// The seed of the open world, used by the overloads that take none.
    static void SetWorldSeed(int seed) { worldSeed = seed; }
    static int WorldSeed() { return worldSeed; }

    /// Raw column value P(u, v), about 0..1, with u = ((x + seed) + 0.1) / (offset + 16) · scale
    /// and v likewise with seed / 2 (truncated).
    static float GetPerlinNonFilter(glm::vec2 position, float offset, float scale, int seed);
    static float GetPerlinNonFilter(glm::vec2 position, float offset, float scale);
    /// The filtered column value: exactly 0.2, or in [0.31, 0.35), or in [0.4, 1].
    static float Get2DPerlin(glm::vec2 position, float offset, float scale, int seed);
    static float Get2DPerlin(glm::vec2 position, float offset, float scale);
    /// Shapes a raw value into the water, shore and land bands.
    static float ApplyFilter(float noise);
    /// Classic gradient noise of the position scaled by 1/16.
    static float Get2DClassicPerlin(glm::vec2 position, float offset, float scale);
    /// True when the mean of the six axis-pair values exceeds `threshold`.
    static bool Get3DPerlin(glm::vec3 position, float offset, float scale, float threshold);
    static bool Get3DClassicPerlin(glm::vec3 position, float offset, float scale, float threshold);

    /// Reseeds the global random source with (x·1000 + y) + seed and draws once. The reseed is
    /// meant: later global draws continue from it.
    static float Get2DWhiteNoise(float x, float y, int seed);
    static float Get2DWhiteNoise(float x, float y);
    /// As `Get2DWhiteNoise`, an integer in [0, max).
    static int Get2DWhiteNoiseInRange(float x, float y, int max, int seed);
    static int Get2DWhiteNoiseInRange(float x, float y, int max);
    /// The same draw from a generator of the caller's, for jobs: the same numbers as the
    /// global form, without touching the global source.
    static int Get2DWhiteNoiseInRange(float x, float y, int max, int seed, Random& source);

    /// Fractal sum of P over octaves, normalised by the total amplitude (y is not used).
    static float CloudNoise(float x, float y, float z, float scale, int octaves, float persistence,
                            float lacunarity);
    /// Distance to the nearest of 27 feature points drawn from the global source; at most 1.
    static float WorleyNoise(glm::vec3 position, float scale);
    /// Four octaves of P blended toward Worley noise by `blendFactor` in [0, 1].
    static float HybridCloudNoise(glm::vec3 position, float perlinScale, float worleyScale,
                                  float blendFactor);
    /// One octave of P shifted by `timeOffset`, blended the same way.
    static float HybridCloudNoise(glm::vec3 position, float perlinScale, float worleyScale,
                                  float blendFactor, float timeOffset);
    /// A global draw times floor(x) + floor(y).
    static float ValueNoise(glm::vec2 position);

private:
    static inline int worldSeed = 0;
};

} // namespace palomir
