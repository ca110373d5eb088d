/*
 * Fills whole chunks from biome rules and checks them column by column against heights and layers
 * worked out apart from the biome. Populate gives a biome a zeroed buffer, At reads it back by
 * local position, and TerrainNoise supplies the band a default column should belong to. The
 * default, flat and Mars tests also ask GetBlock about world positions, since a single query has
 * to agree with the filled chunk. The seed, the terrain scale and the buffer layout are shared by
 * both sides of each comparison and must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "voxel/cell/ChunkCoord.h"
#include "voxel/terrain/DefaultBiome.h"
#include "voxel/terrain/DesertBiome.h"
#include "voxel/terrain/FlatBiome.h"
#include "voxel/terrain/MarsBiome.h"
#include "voxel/terrain/SnowBiome.h"
#include "voxel/terrain/TerrainNoise.h"

namespace palomir {
namespace {

constexpr int H = 128;
// The lakes and shores found in CHUNKS belong to this seed. With another value the counts at the
// end of the column test may drop to zero, and the chunks would have to be picked again.
constexpr int SEED = 4242;

// Ids chosen for the test; shades follow grass and sand.
TerrainBlocks Blocks()
{
    // Grass owns the ids 30 to 33 through its shades, and the next id in use is 40. The surface
    // check accepts that range, so no other block may be given an id inside it.
    TerrainBlocks b;
    b.bedrock = 1;
    b.dirt = 20;
    b.grass = 30;
    b.stone = 40;
    b.sand = 50;
    b.grassBlade = 60;
    b.flora = 61;
    b.water = 70;
    b.snowBlock = 80;
    b.snowPlate = 81;
    b.stackedSnow = 82;
    b.meltingSnow = 83;
    b.iceBlock = 84;
    return b;
}

template<class B>
B Grassland()
{
    // DefaultBiome and SnowBiome get the same heights, scale and ids here, so one noise value
    // describes the same column in both and their cells can be compared directly.
    B biome;
    biome.solidGroundHeight = 8;
    biome.baseTerrainHeight = 15;
    biome.terrainScale = 0.25f;
    biome.blocks = Blocks();
    biome.lodes = {{20, 0.5f, 1.0f}, {40, 0.0f, 0.5f}};
    return biome;
}

std::vector<CellWord> Populate(const BiomeEviromentRule& biome, ChunkCoord c)
{
    // Every cell starts as 0, which is air, so a cell the biome leaves alone reads as air in the
    // tests.
    std::vector<CellWord> cells(256 * H, 0);
    biome.PopulateChunkBlock(cells, c.Origin(), SEED);
    return cells;
}

CellWord At(const std::vector<CellWord>& cells, int x, int y, int z)
{
    // z runs fastest, then x, then y: local (3, 2, 5) is 5 + 48 + 512 = 565. One horizontal layer
    // is therefore 256 neighbouring entries.
    const int index = z + 16 * x + 256 * y;
    return cells[static_cast<size_t>(index)];
}

// The chunks walked by the column tests; they hold lakes, shores and hills for this seed.
const ChunkCoord CHUNKS[] = {{300, 300}, {301, 300}, {300, 301}, {305, 297},
                             {290, 310}, {310, 310}, {280, 280}, {320, 300}};

TEST(DefaultBiome, ColumnsFollowTheirNoiseBand)
{
    const auto biome = Grassland<DefaultBiome>();
    const auto snow = Grassland<SnowBiome>();
    const TerrainBlocks b = Blocks();
    ASSERT_EQ(biome.SeaLevel(), 14);
    int lakes = 0;
    int beaches = 0;
    int greenShores = 0;
    int land = 0;
    for (ChunkCoord c : CHUNKS) {
        const auto cells = Populate(biome, c);
        const auto snowCells = Populate(snow, c);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                const glm::vec2 world(static_cast<float>(16 * c.x + x),
                                      static_cast<float>(16 * c.z + z));
                // The scale must equal terrainScale in Grassland and the seed must equal the one
                // in Populate. Otherwise p would describe a different landscape from the one in
                // the cells.
                const float p = TerrainNoise::Get2DPerlin(world, 0.0f, 0.25f, SEED);
                EXPECT_EQ(At(cells, x, 0, z), b.bedrock);
                // Exact comparison works because the noise filter returns the constant 0.2f for
                // all water, not a computed value near it.
                if (p == 0.2f) {
                    ++lakes;
                    for (int y = 1; y <= 10; ++y) {
                        ASSERT_EQ(At(cells, x, y, z), b.sand);
                    }
                    for (int y = 11; y <= 14; ++y) {
                        ASSERT_EQ(At(cells, x, y, z), b.water);
                        // In the snow biome just the top water layer, at sea level 14, becomes
                        // ice; layers 11 to 13 stay liquid.
                        ASSERT_EQ(At(snowCells, x, y, z), y == 14 ? b.iceBlock : b.water);
                    }
                    ASSERT_EQ(At(cells, x, 15, z), 0);
                } else if (p > 0.3f && p <= 0.32f) {
                    ++beaches;
                    for (int y = 1; y <= 14; ++y) {
                        ASSERT_EQ(At(cells, x, y, z), b.sand);
                    }
                } else if (p > 0.32f && p < 0.35f) {
                    ++greenShores;
                    ASSERT_EQ(At(cells, x, 13, z), b.sand);
                    ASSERT_EQ(At(cells, x, 14, z), b.GrassShade(2));
                } else {
                    // Catches a value from the gaps between the bands, such as 0.37, which would
                    // otherwise be treated as land.
                    ASSERT_GE(p, 0.4f);
                    ++land;
                    // The lowest land value, 0.4, gives floor(6.0) + 8 = 14, which is sea level
                    // itself, and 1.0 gives 23. Land therefore has no cell between its surface and
                    // the sea level that water could fill.
                    const int top = static_cast<int>(std::floor(15.0f * p)) + 8;
                    for (int y = 1; y < H; ++y) {
                        ASSERT_NE(At(cells, x, y, z), b.water) << "land never holds water";
                    }
                    const CellWord surface = At(cells, x, top, z);
                    ASSERT_TRUE(surface == b.stone ||
                                (surface >= b.grass && surface <= b.grass + 3));
                    ASSERT_EQ(At(cells, x, top - 1, z), b.dirt);
                    ASSERT_EQ(At(cells, x, 1, z), b.stone);
                    // The cell at top + 1 is left out on purpose of the check, because something
                    // may stand on the surface; from top + 2 the column must be empty.
                    ASSERT_EQ(At(cells, x, top + 2, z), 0);
                }
            }
        }
    }
    // Without these counts a band that never occurs in CHUNKS would pass with none of its checks
    // run.
    EXPECT_GT(lakes, 0);
    EXPECT_GT(beaches, 0);
    EXPECT_GT(greenShores, 0);
    EXPECT_GT(land, 0);
}

TEST(DefaultBiome, QueryAgreesWithPopulationForTheDefaultHeightsAndLodes)
{
    const auto biome = Grassland<DefaultBiome>();
    for (ChunkCoord c : {CHUNKS[0], CHUNKS[3]}) {
        const auto cells = Populate(biome, c);
        // The lowest 40 layers reach well past the highest surface at 23, so ground, water and the
        // air above them are all compared.
        for (int i = 0; i < 256 * 40; ++i) {
            const glm::ivec3 p = c.Point1DTo3DGlobal(i);
            ASSERT_EQ(biome.GetBlock(p, SEED), cells[static_cast<size_t>(i)])
                << p.x << "," << p.y << "," << p.z;
        }
    }
}

TEST(DefaultBiome, QueryWithoutLodesLeavesTheDeepAir)
{
    auto biome = Grassland<DefaultBiome>();
    biome.lodes.clear();
    const glm::ivec3 column(16 * 300 + 3, 0, 16 * 300 + 7);
    const float p =
        biome.PerlinValue(static_cast<float>(column.x), static_cast<float>(column.z), SEED);
    // The same steps as a query are taken by hand: raw noise, then the filtered value, then the
    // surface height.
    const int top = biome.NoiseToTerrainHeight(biome.TempPerlin(p));
    // With no lodes a query finds nothing to put in the deep layers and answers 0 up to four cells
    // below the surface. Bedrock at y = 0 does not depend on lodes.
    for (int y = 1; y <= top - 4; ++y) {
        EXPECT_EQ(biome.GetBlock({column.x, y, column.z}, SEED), 0) << y;
    }
    EXPECT_EQ(biome.GetBlock({column.x, 0, column.z}, SEED), Blocks().bedrock);
}

TEST(FlatBiome, LayersAreBedrockGroundSurfaceAndAir)
{
    FlatBiome flat;
    flat.surfaceBlock = 30;
    flat.subSurfaceBlock = 20;
    flat.bedrockBlock = 1;
    const auto cells = Populate(flat, {7, 9});
    // The heights are the biome's defaults: bedrock at 0, ground from 1 to 9, surface at 10. Local
    // (5, 11) in chunk (7, 9) is world (117, 155), so both reads mean the same column.
    for (int y = 0; y < 14; ++y) {
        const CellWord expected = y == 0 ? 1 : y < 10 ? 20 : y == 10 ? 30 : 0;
        EXPECT_EQ(At(cells, 5, y, 11), expected) << y;
        EXPECT_EQ(flat.GetBlock({7 * 16 + 5, y, 9 * 16 + 11}, SEED), expected) << y;
    }
}

TEST(DesertBiome, DunesOasesAndCactiKeepTheirShape)
{
    DesertBiome desert;
    desert.terrainScale = 0.25f;
    desert.blocks = Blocks();
    desert.catusBlock = 90;
    int cactusColumns = 0;
    for (ChunkCoord c : CHUNKS) {
        const auto cells = Populate(desert, c);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                const int wx = 16 * c.x + x;
                const int wz = 16 * c.z + z;
                bool cactus = false;
                for (int y = 1; y < H; ++y) {
                    const CellWord w = At(cells, x, y, z);
                    // Rejects the base id 30 alone; the shades 31 to 33 would pass.
                    ASSERT_NE(w, desert.blocks.grass) << "the desert never grows plain grass";
                    if (w == 90) {
                        cactus = true;
                        // The grid is laid in world coordinates, so it runs on across chunk sides.
                        // Chunk 300 starts at 4800, a multiple of 6, and can have cacti at local
                        // 1, 7 and 13.
                        ASSERT_EQ(wx % 6, 1);
                        ASSERT_EQ(wz % 6, 1);
                    }
                }
                cactusColumns += cactus ? 1 : 0;
                // Dune and oasis surfaces lie between 8 and 18; hills rise above them in stone.
                int top = H - 1;
                // Looks down from the top for the first cell that isn't air; a cactus counts too,
                // so this is the column's highest block, not always its ground.
                while (top > 0 && At(cells, x, top, z) == 0) {
                    --top;
                }
                ASSERT_GE(top, 8);
            }
        }
    }
    EXPECT_GT(cactusColumns, 0);
}

TEST(MarsBiome, LowGroundIsLavaAndHighHillsHoldCraters)
{
    MarsBiome mars;
    mars.terrainScale = 2;
    mars.rockBlock = 100;
    mars.nearLavaBlock = 101;
    mars.highHillBlock = 102;
    mars.lavaBlock = 103;

    // A height scale of 0 takes the noise out of the ground height, so all 256 columns are alike.
    // It stays 0 for the two later runs, which reuse this biome. At ground height 2, both layers
    // above bedrock are lava.
    mars.solidGroundHeight = 2;
    mars.heightScale = 0;
    auto cells = Populate(mars, {50, 60});
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(cells[i], 1);
        ASSERT_EQ(cells[i + 256], 103);
        ASSERT_EQ(cells[i + 512], 103);
        ASSERT_EQ(cells[i + 768], 0);
    }

    // Two cells higher the ground is rock up to its surface at 4, and the layers below may also
    // hold the near-lava block.
    mars.solidGroundHeight = 4;
    cells = Populate(mars, {50, 60});
    for (int i = 0; i < 256; ++i) {
        for (int y = 1; y <= 3; ++y) {
            ASSERT_TRUE(cells[i + 256 * y] == 100 || cells[i + 256 * y] == 101);
        }
        ASSERT_EQ(cells[i + 256 * 4], 100);
        ASSERT_EQ(cells[i + 256 * 5], 0);
    }

    // High ground changes the layers again: hill block up to 16, then a crater filled with lava
    // from 18 to 25. Layer 17, where the two meet, is not checked.
    mars.solidGroundHeight = 20;
    mars.hillMaxHeight = 30;
    cells = Populate(mars, {50, 60});
    for (int i = 0; i < 256; ++i) {
        for (int y = 1; y <= 16; ++y) {
            ASSERT_EQ(cells[i + 256 * y], 102) << y;
        }
        for (int y = 18; y <= 25; ++y) {
            ASSERT_EQ(cells[i + 256 * y], 103) << y;
        }
        ASSERT_EQ(cells[i + 256 * 26], 0);
        const glm::ivec3 world = ChunkCoord(50, 60).Point1DTo3DGlobal(i + 256 * 20);
        ASSERT_EQ(mars.GetBlock(world, SEED), 103);
    }
}

} // namespace
} // namespace palomir
