/*
 * Shapes a column from noise at its world x and z, then turns its height, noise value and crater
 * flag into block ids cell by cell. Chunk filling and single-cell lookup share both steps; the
 * fixed floor id at y 0 is written by chunk filling alone.
 */
#include "voxel/terrain/MarsBiome.h"

#include <algorithm>
#include <cmath>

#include "voxel/terrain/TerrainNoise.h"

namespace palomir {
namespace {

// Population writes this floor id, whatever the palette calls bedrock.
constexpr uint16_t FLOOR_ID = 1;
constexpr float HILL_NOISE_SCALE = 0.16f;
constexpr float LAVA_GROUND = 3.0f;
constexpr float NEAR_LAVA_GROUND = 5.0f;
constexpr int LAVA_TOP = 2;
constexpr int NEAR_LAVA_TOP = 3;
constexpr float NEAR_LAVA_CHANCE = 0.037f;
constexpr int CRATER_RIM = 4;

float Raw(int x, int z, float offset, float scale, int seed)
{
    return TerrainNoise::GetPerlinNonFilter({static_cast<float>(x), static_cast<float>(z)}, offset,
                                            scale, seed);
}

float HalfEven(float v)
{
    // In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::rint(v);
}

} // namespace

struct MarsBiome::Column {
    float q = 0;
    float b = 0;
    uint16_t id = 0;
    bool crater = false;
};

float MarsBiome::PerlinValue(float x, float z, int seed) const
{
    return ApplyFilter(TerrainNoise::GetPerlinNonFilter({x, z}, 0.0f, terrainScale, seed));
}

MarsBiome::Column MarsBiome::MakeColumn(int x, int z, int seed) const
{
    Column c;
    const float p = ApplyFilter(Raw(x, z, 0.0f, terrainScale, seed));
    c.q = Raw(x, z, 100.0f, 1.1f * terrainScale, seed) * p;
    const int height =
        solidGroundHeight +
        static_cast<int>(std::floor(static_cast<float>(baseTerrainHeight) * c.q * heightScale));
    const float rise = 0.5f - Raw(x, z, 0.0f, HILL_NOISE_SCALE, seed);
    // A sample of 0.5 gives f = 0.9; a sample of 0 or 1 gives 0.25 + 0.9 = 1.15.
    const float f = rise * rise + 0.9f;
    c.id = rockBlock;
    c.b = static_cast<float>(height);
    const float threshold = static_cast<float>(hillThreshold);
    if (f * static_cast<float>(height) > f * threshold) {
        const float d = f * static_cast<float>(height) - f * threshold;
        // The excess grows as a square. With f = 1, height 15 and the default fields, d is 3, 9 *
        // 1.2 = 10.8 rounds to 11, and b becomes 23.
        c.b = threshold + HalfEven(d * (d * hillScale));
        if (f * highHillThreshold < c.b) {
            c.id = highHillBlock;
        }
        const float cap = f * static_cast<float>(hillMaxHeight);
        if (c.b > cap) {
            c.id = highHillBlock;
            // Height above the cap is folded back down: b = 23 over a cap of 22 gives 22 - 1 = 21,
            // never lower than minCraterHeight.
            c.b = std::max(static_cast<float>(minCraterHeight),
                           cap - HalfEven((c.b - cap) * hillCraterScale));
            c.crater = true;
        }
    }
    return c;
}

uint16_t MarsBiome::Cell(const Column& c, int y) const
{
    const auto fy = static_cast<float>(y);
    // The lava level does not follow the crater's depth, so a crater floor at or above it stays
    // dry.
    if (c.crater && c.b < fy && y < hillMaxHeight - CRATER_RIM) {
        return lavaBlock;
    }
    float top = c.b;
    if (c.b < LAVA_GROUND) {
        if (y <= LAVA_TOP) {
            return lavaBlock;
        }
    } else if (c.b < NEAR_LAVA_GROUND) {
        if (y <= NEAR_LAVA_TOP && c.q < NEAR_LAVA_CHANCE) {
            return nearLavaBlock;
        }
        // b = 4 raises the top to 4.8, so y 4 is filled too.
        top = std::max(1.2f * c.b, LAVA_GROUND);
    }
    return fy < top ? c.id : 0;
}

void MarsBiome::PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos, int seed) const
{
    const int height = static_cast<int>(cells.size() / 256);
    for (int lx = 0; lx < 16; ++lx) {
        for (int lz = 0; lz < 16; ++lz) {
            const Column c = MakeColumn(chunkPos.x + lx, chunkPos.z + lz, seed);
            const int column = lz + 16 * lx;
            cells[column] = FLOOR_ID;
            // 1.2 * b covers the raised top of low ground. Cells from `top` upwards are not
            // written and keep the caller's value.
            const float highest = std::max(1.2f * c.b, static_cast<float>(hillMaxHeight));
            const int top = std::min(height, static_cast<int>(highest) + 2);
            for (int y = 1; y < top; ++y) {
                cells[column + 256 * y] = Cell(c, y);
            }
        }
    }
}

uint16_t MarsBiome::GetBlock(glm::ivec3 pos, float perlin, int terrainHeight, int seed) const
{
    // The column is rebuilt from noise on each call; `perlin` and `terrainHeight` are not used.
    return Cell(MakeColumn(pos.x, pos.z, seed), pos.y);
}

} // namespace palomir
