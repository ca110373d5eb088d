/*
 * Maps a cell and a noise kind to one value by passing the cell's coordinates and the scales to
 * the matching noise function. It keeps no state, so the result depends on the arguments alone.
 */
#include "blocklogic/environment/CloudNoise.h"

#include "platform/Noise.h"
#include "voxel/terrain/TerrainNoise.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr int CLOUD_OCTAVES = 4;
constexpr float CLOUD_PERSISTENCE = 0.5f;
constexpr float CLOUD_LACUNARITY = 2.0f;

// Clamping t keeps the result between a and b: a blend of 2 gives b, not a value beyond it.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

float CloudNoiseAt(NoiseType type, glm::ivec3 cell, const CloudNoiseScales& scales,
                   std::optional<float> drift)
{
    const auto x = static_cast<float>(cell.x);
    const auto y = static_cast<float>(cell.y);
    const auto z = static_cast<float>(cell.z);
    switch (type) {
    case NoiseType::Perlin:
        // Height is left out, so the cells of a column share one value.
        return Noise::Perlin(x / scales.noise, z / scales.noise);
    case NoiseType::Cloud:
        return TerrainNoise::CloudNoise(x, y, z, scales.noise, CLOUD_OCTAVES, CLOUD_PERSISTENCE,
                                        CLOUD_LACUNARITY);
    case NoiseType::Worley:
        return TerrainNoise::WorleyNoise({x, y, z}, scales.worley);
    case NoiseType::HybridWorley:
        // Tests whether a drift was given, not its value: a drift of 0 still takes the drifting
        // form.
        if (drift) {
            return TerrainNoise::HybridCloudNoise({x, y, z}, scales.noise, scales.worley,
                                                  scales.blend, *drift);
        }
        return TerrainNoise::HybridCloudNoise({x, y, z}, scales.noise, scales.worley, scales.blend);
    case NoiseType::PerlinWorley:
        return Lerp(Noise::Perlin(scales.noise * x, scales.noise * z),
                    TerrainNoise::WorleyNoise({x, y, z}, scales.worley), scales.blend);
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return 0.0f;
}

} // namespace palomir
