/*
 * Builds desert columns from several noise samples, then picks blocks by height. Unlike the
 * grassland, both paths share their rules: MakeColumn settles oasis, dune, cactus and hill for one
 * x and z, and Cell reads that result for each y. The paths differ in the Scales they pass, in the
 * `query` flag and in how block ids are reduced.
 */
#include "voxel/terrain/DesertBiome.h"

#include <algorithm>
#include <cmath>

#include "voxel/terrain/TerrainNoise.h"

namespace palomir {
namespace {

constexpr float POPULATION_SCALE = 0.25f;
constexpr float OASIS_LIMIT = 0.003f;
constexpr float OASIS_STRETCH = 3.3f;
constexpr float OASIS_WATER = 0.0016f;
constexpr float OASIS_SHORE = 0.01f;
constexpr float OASIS_GRASS = 0.015f;
constexpr float DUNE_GRASS = 0.006f;
constexpr float DUNE_LIGHT_SAND = 0.01f;
constexpr float DUNE_SAND = 0.03f;
constexpr float BLADE_SCALE = 10000.0f;
constexpr float CACTUS_CHANCE = 0.85f;
constexpr int CACTUS_HEIGHT = 4;
constexpr float HILL_LOW = 0.13f;
constexpr float HILL_HIGH = 0.4f;

float Raw(int x, int z, float offset, float scale, int seed)
{
    return TerrainNoise::GetPerlinNonFilter({static_cast<float>(x), static_cast<float>(z)}, offset,
                                            scale, seed);
}

int Height(float v)
{
    return static_cast<int>(std::floor(15.0f * v)) + 8;
}

// Halves go to the even neighbour.
bool BladeHere(float v)
{
    return static_cast<int>(std::rint(BLADE_SCALE * v)) % 3 == 0;
}

} // namespace

// Filled by position in both paths, so the order of the fields must not change.
struct DesertBiome::Scales {
    float a;
    float hill2;
    float hill3;
    float hillThreshold;
    float hillSmooth;
};

struct DesertBiome::Column {
    float p = 0;
    float a = 0;
    bool oasis = false;
    float oasisA = 0;
    int h = 0;
    bool cactus = false;
    bool hill = false;
    int hillTop = 0;
};

int DesertBiome::NoiseToTerrainHeight(float v) const
{
    return Height(v);
}

// Squaring keeps the result from going negative and widens the low ground: 0.5 becomes 0.4225, and
// 1 becomes 1.69.
float DesertBiome::ApplyFilter(float n)
{
    const float m = 1.3f * n;
    return m * m;
}

float DesertBiome::PerlinValue(float x, float z, int seed) const
{
    return ApplyFilter(TerrainNoise::GetPerlinNonFilter({x, z}, 0.0f, terrainScale, seed));
}

DesertBiome::Column DesertBiome::MakeColumn(int x, int z, float p, int seed,
                                            const Scales& scales) const
{
    Column c;
    c.p = p;
    // The product with `p` gathers oases in low ground, where even a middling noise value falls
    // under the limit.
    c.a = Raw(x, z, 100.0f, scales.a, seed) * p;
    if (c.a < OASIS_LIMIT) {
        c.oasis = true;
        // The stretched value stays below 0.0099, so from 0 up the height is 8 to 10, under the
        // lowest dune at 11. The early return leaves cactus and hill off.
        c.oasisA = OASIS_STRETCH * c.a;
        c.h = Height(20.0f * c.oasisA);
        return c;
    }
    // The clamp keeps dunes between 11 and 18; any `p` up to 0.4 gives 11.
    c.h = Height(std::clamp(p / 2.0f, 0.2f, 0.7f));
    // The lattice tests come first, so the noise is sampled only where a cactus may stand: x 7
    // passes, x 4 does not.
    c.cactus =
        IsPlantNearby(x, z) && IsMidOfPlant(x, z) && Raw(x, z, 20.0f, 45.0f, seed) > CACTUS_CHANCE;
    if (p > HILL_LOW && p < HILL_HIGH) {
        const float n =
            Raw(x, z, 50.0f, scales.hill2, seed) + Raw(x, z, 100.0f, scales.hill3, seed);
        if (n > scales.hillThreshold) {
            c.hill = true;
            // The factor is 1 at p 0.22 and drops by 2 for each unit away from it, so hills sink
            // towards both ends of their band.
            float k = std::fabs(p - 0.22f) * -0.1f / 0.05f + 1.0f;
            k = k * (k < 0.8f ? 0.8f : 1.3f) * (scales.hillSmooth * n - 0.6f);
            // The limits put the hill top between 14 and 38, always above the dune height of 11 in
            // this band. For p 0.22, n 1.5 and smoothing 1.3, k is 1.755 and the top is 34.
            k = std::clamp(k, 0.45f, 2.0f);
            c.hillTop = Height(k);
        }
    }
    return c;
}

uint16_t DesertBiome::Cell(const Column& c, int y, bool query) const
{
    if (c.oasis) {
        const float a = c.oasisA;
        // Only the surface cell turns to water, so a pool is one cell deep over sand.
        if (y == c.h) {
            if (a < OASIS_WATER) {
                return blocks.water;
            }
            if (a < OASIS_SHORE) {
                return query ? blocks.GrassShade(2) : blocks.SandShade(2);
            }
        }
        if (y == c.h + 1 && a > OASIS_WATER && a < OASIS_GRASS && BladeHere(a)) {
            return blocks.grassBlade;
        }
        return y <= c.h ? blocks.sand : 0;
    }
    // Surface, blade and cactus are tested before the hill, so their blocks take the place of its
    // stone. A value of 0.03 or more falls through to plain sand or stone.
    if (y == c.h) {
        if (c.a < DUNE_GRASS) {
            return blocks.GrassShade(2);
        }
        if (c.a < DUNE_LIGHT_SAND) {
            return blocks.SandShade(2);
        }
        if (c.a < DUNE_SAND) {
            return blocks.SandShade(1);
        }
    }
    if (y == c.h + 1 && c.a < DUNE_GRASS && BladeHere(c.a)) {
        return blocks.grassBlade;
    }
    // With a dune height of 11 the cactus fills y 12 to 15, except where a blade has already taken
    // y 12.
    if (y > c.h && y < c.h + 1 + CACTUS_HEIGHT && c.cactus) {
        return static_cast<uint16_t>(catusBlock % 256);
    }
    if (c.hill) {
        return y <= c.hillTop ? blocks.stone : 0;
    }
    return y <= c.h ? blocks.sand : 0;
}

void DesertBiome::PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos, int seed) const
{
    const int height = static_cast<int>(cells.size() / 256);
    const Scales scales{0.275f, 1.9f, 1.85f, 1.35f, 1.3f};
    for (int lx = 0; lx < 16; ++lx) {
        for (int lz = 0; lz < 16; ++lz) {
            const int x = chunkPos.x + lx;
            const int z = chunkPos.z + lz;
            const float p = ApplyFilter(Raw(x, z, 0.0f, POPULATION_SCALE, seed));
            const Column c = MakeColumn(x, z, p, seed, scales);
            const int column = lz + 16 * lx;
            cells[column] = blocks.bedrock;
            // An upper bound for both shapes, exclusive: a dune of 11 is written up to y 16, and a
            // hill top of 34 is included. `hillTop` is 0 without a hill.
            const int top = std::min(height, std::max(c.h + 2 + CACTUS_HEIGHT, c.hillTop + 1));
            for (int y = 1; y < top; ++y) {
                cells[column + 256 * y] = Cell(c, y, false);
            }
        }
    }
}

uint16_t DesertBiome::GetBlock(glm::ivec3 pos, float p, int terrainHeight, int seed) const
{
    // 1.1 · `terrainScale` equals the fixed 0.275 of population when the scale is 0.25.
    const Scales scales{1.1f * terrainScale, noise2Scale, noise3Scale, highHillThreshold,
                        hillSmooth};
    // `p` must already be filtered, as PerlinValue returns it. The height is worked out again from
    // `p`, and `terrainHeight` is not read.
    const Column c = MakeColumn(pos.x, pos.z, p, seed, scales);
    return static_cast<uint16_t>(Cell(c, pos.y, true) % 256);
}

} // namespace palomir
