/*
 * Turns 2D column noise into grassland blocks on two separate paths. PopulateChunkBlock computes a
 * Column once for each x and z and asks PopulationCell for its cells, while GetBlock answers a
 * single cell from a column value and height given by the caller. Both share the surface and plant
 * noise, but each has its own layer rules, so a change to one does not reach the other. Results of
 * both belong to the world format.
 */
#include "voxel/terrain/DefaultBiome.h"

#include <algorithm>
#include <cmath>

#include "platform/Noise.h"
#include "voxel/terrain/TerrainNoise.h"

namespace palomir {
namespace {

// Population's own height function; it matches the query path only for assets with ground 8
// and terrain height 15.
constexpr float POPULATION_HEIGHT_SCALE = 15.0f;
constexpr int POPULATION_GROUND = 8;
// Equals floor(15 · 0.4) + 8, the height where land begins, so the whole shore band is flat and
// meets the land without a step.
constexpr int SHORE_HEIGHT = 14;
constexpr float LAND = 0.4f;
constexpr float SHORE = 0.3f;
constexpr float GREEN_SHORE = 0.32f;
constexpr float SURFACE_SCALE = 0.05f;
constexpr int DIRT_DEPTH = 4;
constexpr float STONE_FRACTION = 0.5f;

bool IsShore(float p)
{
    return p > SHORE && p < LAND;
}

// The seed is the second noise coordinate, so each seed reads another plane of the same 3D noise.
float SurfaceNoise(int x, int z, int seed)
{
    return Noise::Simplex({SURFACE_SCALE * static_cast<float>(x),
                           SURFACE_SCALE * static_cast<float>(seed),
                           SURFACE_SCALE * static_cast<float>(z)});
}

// The plant noise is taken unscaled.
float PlantNoise(int x, int y, int z, int seed)
{
    return Noise::Simplex(
        {static_cast<float>(y), static_cast<float>(seed + 2 * x), static_cast<float>(z)});
}

} // namespace

struct DefaultBiome::Column {
    float p = 0;
    int height = 0;
    float s = 0;
};

uint16_t DefaultBiome::Surface(float s) const
{
    if (s > 0.7f) {
        return blocks.stone;
    }
    if (s > 0.3f) {
        return blocks.GrassShade(3);
    }
    if (s > 0.1f) {
        return blocks.GrassShade(2);
    }
    if (s > -0.2f) {
        return blocks.GrassShade(1);
    }
    return blocks.grass;
}

uint16_t DefaultBiome::PopulationCell(const Column& c, int y, int x, int z, int seed,
                                      int seaLevel) const
{
    // Low columns are settled first. With p 0.2 the height is 11, so sand fills y 1 to 10 and, at
    // sea level 14, water fills y 11 to 14.
    if (c.p < LAND && y < c.height) {
        return blocks.sand;
    }
    if (c.p < LAND && y <= seaLevel) {
        if (c.p > GREEN_SHORE) {
            return blocks.GrassShade(2);
        }
        if (c.p > SHORE) {
            return blocks.sand;
        }
        return snowy && y == seaLevel ? blocks.iceBlock : blocks.water;
    }
    if (y == c.height) {
        return Surface(c.s);
    }
    // This gives three layers under the surface, not four: with height 15, y 12 to 14.
    if (y > c.height - DIRT_DEPTH && y < c.height) {
        return blocks.dirt;
    }
    if (y < c.height) {
        // With height 15 the limit is 7.5, so y 1 to 7 is stone and y 8 to 11 is dirt.
        return static_cast<float>(y) < STONE_FRACTION * static_cast<float>(c.height) ? blocks.stone
                                                                                     : blocks.dirt;
    }
    // The layer on top of the ground. Above 0.7 the surface is bare stone and carries no plants;
    // above 0.8 it gets one more stone.
    if (y == c.height + 1) {
        if (c.s > 0.8f) {
            return blocks.stone;
        }
        if (c.s > 0.7f) {
            return snowy ? blocks.snowPlate : 0;
        }
        const float t = PlantNoise(x, y, z, seed);
        // Snow takes the high end of the plant noise, where dry grassland stays empty. At 0.03
        // both get a grass blade, at 0.01 a flower.
        if (snowy) {
            if (t > 0.04f) {
                return blocks.snowPlate;
            }
            if (t > 0.035f) {
                return blocks.snowBlock;
            }
        } else if (t > 0.04f) {
            return 0;
        }
        if (t > 0.025f) {
            return blocks.grassBlade;
        }
        if (t > 0.0f) {
            return blocks.flora;
        }
        return snowy ? blocks.stackedSnow : 0;
    }
    // The plate lies on the extra stone of the layer below, hence the same limit of 0.8.
    if (snowy && y == c.height + 2) {
        return c.s > 0.8f ? blocks.snowPlate : 0;
    }
    return 0;
}

void DefaultBiome::PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos,
                                      int seed) const
{
    const int height = static_cast<int>(cells.size() / 256);
    const int seaLevel = SeaLevel();
    for (int lx = 0; lx < 16; ++lx) {
        for (int lz = 0; lz < 16; ++lz) {
            const int x = chunkPos.x + lx;
            const int z = chunkPos.z + lz;
            Column c;
            c.p = TerrainNoise::Get2DPerlin({static_cast<float>(x), static_cast<float>(z)}, 0.0f,
                                            terrainScale, seed);
            c.height = IsShore(c.p) ? SHORE_HEIGHT
                                    : static_cast<int>(std::floor(POPULATION_HEIGHT_SCALE * c.p)) +
                                          POPULATION_GROUND;
            c.s = SurfaceNoise(x, z, seed);
            const int column = lz + 16 * lx;
            cells[column] = blocks.bedrock;
            // Everything above the snow layer and the sea is air: those layers stay untouched.
            const int top = std::min(height, std::max(c.height + 3, seaLevel + 1));
            // The bottom layer is already bedrock. For a lake of height 11 at sea level 14, `top`
            // is 15, so the sea level itself is still written.
            for (int y = 1; y < top; ++y) {
                cells[column + 256 * y] = PopulationCell(c, y, x, z, seed, seaLevel);
            }
        }
    }
}

// `p` and `tH` must belong to the same column, since the layers are measured from `tH` and the
// shore is judged by `p`.
uint16_t DefaultBiome::GetBlock(glm::ivec3 pos, float p, int tH, int seed) const
{
    const int y = pos.y;
    const int seaLevel = SeaLevel();
    if (p < LAND && y < tH) {
        return blocks.sand;
    }
    if (p < LAND && y <= seaLevel) {
        if (p > GREEN_SHORE) {
            return blocks.GrassShade(2);
        }
        // Water stays water here at the sea level in a snowy biome, where PopulationCell gives
        // ice.
        return p > SHORE ? blocks.sand : blocks.water;
    }
    const float s = SurfaceNoise(pos.x, pos.z, seed);
    if (y == tH) {
        return Surface(s);
    }
    if (y > tH - DIRT_DEPTH && y < tH) {
        return blocks.dirt;
    }
    if (y < tH) {
        const float ratio = static_cast<float>(y) / static_cast<float>(tH);
        // The first lode that matches wins, so their order matters, and both limits are inclusive.
        // For y 5 under height 20 the ratio is 0.25; without a match the cell is air.
        for (const Lode& lode : lodes) {
            if (lode.minHeight <= ratio && ratio <= lode.maxHeight) {
                return lode.block;
            }
        }
        return 0;
    }
    if (y == tH + 1) {
        if (s > 0.8f) {
            return blocks.stone;
        }
        if (s > 0.7f) {
            return snowy ? blocks.snowPlate : 0;
        }
        const float t = PlantNoise(pos.x, y, pos.z, seed);
        if (t > 0.04f) {
            return snowy ? blocks.snowPlate : 0;
        }
        if (t > 0.025f) {
            return blocks.grassBlade;
        }
        return t > 0.0f ? blocks.flora : 0;
    }
    // This layer follows the plant noise at its own y, unlike PopulationCell, which follows the
    // surface noise.
    if (snowy && y == tH + 2) {
        return s <= 0.7f && PlantNoise(pos.x, y, pos.z, seed) > 0.04f ? blocks.snowPlate : 0;
    }
    return 0;
}

} // namespace palomir
