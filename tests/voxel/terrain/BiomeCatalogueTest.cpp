/*
 * Guards the land the biomes generate, along with their icons, trees and light. The tests share a
 * catalogue built from block ids written out by hand, so the terrain hashes depend on the
 * generators and not on the palette file. A separate test compares those ids with the shipped
 * palette, and only the two together show that the game makes the same land. The remaining tests
 * check the limits that each biome must keep.
 */
#include "voxel/terrain/BiomeCatalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/environment/SkyArt.h"
#include "blueprints/model/BluePrint.h"
#include "tests/support/ShippedContent.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeIcon.h"
#include "voxel/terrain/ChunkPopulator.h"

namespace palomir {
namespace {

// The palette's ids, which saved worlds depend on.
BiomeBlocks PaletteIds()
{
    BiomeBlocks b;
    TerrainBlocks& t = b.terrain;
    t.bedrock = 1;
    t.stone = 2;
    t.dirt = 3;
    t.grass = 11;
    t.sand = 15;
    t.water = 18;
    t.grassBlade = 19;
    t.flora = 20;
    t.snowBlock = 21;
    t.snowPlate = 22;
    t.stackedSnow = 23;
    t.meltingSnow = 24;
    t.iceBlock = 25;
    b.cactus = 26;
    b.marsRock = 27;
    b.scorchedRock = 28;
    b.marsCrag = 29;
    b.lava = 30;
    b.oakLog = 8;
    b.birchLog = 35;
    b.pineLog = 36;
    b.cherryLog = 37;
    b.oakLeaves = 45;
    b.birchLeaves = 46;
    b.pineNeedles = 47;
    b.cherryBlossom = 48;
    b.autumnLeaves = 50;
    b.goldenLeaves = 51;
    b.appleLeaves = 52;
    return b;
}

// Built on first use and then shared. The tests only read it, so their order does not matter.
const BiomeCatalogue& Catalogue()
{
    static const BiomeCatalogue catalogue(PaletteIds());
    return catalogue;
}

// Folds the cells into a running hash, low byte first and then the high part, so the result does
// not depend on the machine's byte order. The order of the cells matters too: two swapped blocks
// change the hash.
uint64_t Fnv(uint64_t h, const std::vector<CellWord>& cells)
{
    for (const CellWord c : cells) {
        h = (h ^ (c & 0xFF)) * 1099511628211ull;
        h = (h ^ (c >> 8)) * 1099511628211ull;
    }
    return h;
}

// Terrain is the save format: worlds store only their edits over these cells. If this test
// fails, every stored world would change its land. Never update the numbers; add a biome.
TEST(BiomeCatalogue, GeneratedLandNeverChanges)
{
    struct Case {
        const char* biome;
        int height;
        uint64_t hash;
    };
    const Case cases[] = {
        {"Land", 128, 0xb067a4961d9dec46ull},   {"Snow", 128, 0x3f194775a39fd0c5ull},
        {"Desert", 128, 0x9b956d7a7378c5d5ull}, {"Mars", 128, 0xe230a9c40e119d71ull},
        {"Flat", 128, 0xb6126583978e23bull},    {"Land", 90, 0x7814534f2219ac46ull},
        {"Snow", 90, 0x24519cc5cf0150c5ull},
    };
    const ChunkCoord chunks[] = {{300, 300}, {301, 305}, {0, 0}, {599, 599}, {17, 420}};
    const int seeds[] = {12345, -999999, 999999};
    for (const auto& c : cases) {
        const BiomeEviromentRule* biome = Catalogue().Find(c.biome);
        ASSERT_NE(biome, nullptr) << c.biome;
        uint64_t h = 1469598103934665603ull;
        // One hash runs through five chunks with three seeds each, 15 pieces of land per case. The
        // order of both lists is part of the stored numbers, so adding, removing or moving an
        // entry changes them.
        for (const ChunkCoord chunk : chunks) {
            for (const int seed : seeds) {
                // A chunk is 16 x 16 columns, hence 256 cells per layer. Each run starts from a
                // fresh, zeroed buffer, so nothing is left over from the chunk before.
                std::vector<CellWord> cells(static_cast<size_t>(256 * c.height), 0);
                ChunkPopulator::Populate(*biome, chunk, cells, seed);
                h = Fnv(h, cells);
            }
        }
        EXPECT_EQ(h, c.hash) << c.biome << " " << c.height << ": 0x" << std::hex << h;
    }
}

TEST(BiomeCatalogue, TheGamePaletteKeepsTheIdsTheLandIsMadeOf)
{
    const BiomeBlocks fromPalette = BiomeBlocks::FromPalette(*ShippedPalette());
    const BiomeBlocks pinned = PaletteIds();
    // Lists the fields in a fixed order so that two sets compare as vectors. A block added to
    // TerrainBlocks or BiomeBlocks goes unchecked until it is added here and in PaletteIds.
    const auto terrain = [](const TerrainBlocks& t) {
        return std::vector<int>{t.bedrock,     t.dirt,        t.grass,   t.stone,     t.sand,
                                t.grassBlade,  t.flora,       t.water,   t.snowBlock, t.snowPlate,
                                t.stackedSnow, t.meltingSnow, t.iceBlock};
    };
    const auto others = [](const BiomeBlocks& b) {
        return std::vector<int>{b.cactus,        b.marsRock,     b.scorchedRock, b.marsCrag,
                                b.lava,          b.oakLog,       b.birchLog,     b.pineLog,
                                b.cherryLog,     b.oakLeaves,    b.birchLeaves,  b.pineNeedles,
                                b.cherryBlossom, b.autumnLeaves, b.goldenLeaves, b.appleLeaves};
    };
    EXPECT_EQ(terrain(fromPalette.terrain), terrain(pinned.terrain));
    EXPECT_EQ(others(fromPalette), others(pinned));
}

TEST(BiomeCatalogue, FiveBiomesWithTheirOwnLookAndOldEnoughVersions)
{
    const auto& all = Catalogue().All();
    ASSERT_EQ(all.size(), 5u);
    // The default biome must be the first entry itself, compared by address, and an unknown name
    // gives null.
    EXPECT_EQ(Catalogue().Find(BiomeCatalogue::DEFAULT_BIOME), all[0].get());
    EXPECT_EQ(Catalogue().Find("Atlantis"), nullptr);
    for (size_t i = 0; i < all.size(); ++i) {
        const BiomeEviromentRule& b = *all[i];
        EXPECT_LE(b.minSerializeVersion, 8) << b.biomeName;
        EXPECT_EQ(b.iconSize, BiomeIcon::SIZE);
        EXPECT_EQ(b.iconPixels.size(), static_cast<size_t>(4 * BiomeIcon::SIZE * BiomeIcon::SIZE));
        // Compares a biome only with those before it, so each pair is met once: ten pairs for five
        // biomes.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(b.fogColor, all[j]->fogColor) << b.biomeName << " " << all[j]->biomeName;
            EXPECT_NE(b.iconPixels, all[j]->iconPixels) << b.biomeName;
        }
    }
}

TEST(BiomeCatalogue, WoodedBiomesGrowTreesThatSideChunksNeverCut)
{
    for (const char* name : {"Land", "Snow"}) {
        const BiomeEviromentRule& b = *Catalogue().Find(name);
        EXPECT_GE(b.treeDistribution.size(), 8u) << name;
        for (const auto& layout : b.treeDistribution) {
            EXPECT_GE(layout.size(), 2u);
            EXPECT_LE(layout.size(), 6u);
            for (const glm::ivec3 p : layout) {
                // Both coordinates must lie between 4 and 11 for a tree to count as inner, and its
                // reach of 2 then stays within 2 to 13. Elsewhere the reach is 1: a trunk at x = 1
                // covers 0 to 2 and fits, while one at x = 0 would cross into the next chunk.
                const bool inner = p.x >= 4 && p.x <= 11 && p.z >= 4 && p.z <= 11;
                // Inner trees reach 2 cells out, narrow ones 1.
                const int reach = inner ? 2 : 1;
                EXPECT_TRUE(p.x - reach >= 0 && p.x + reach <= 15 && p.z - reach >= 0 &&
                            p.z + reach <= 15)
                    << name << " " << p.x << "," << p.z;
            }
        }
        // The sizes match the reaches above: 3 cells is a trunk with 1 on either side, and 5 is a
        // trunk with 2.
        for (const auto& tree : b.standardTrees) {
            EXPECT_LE(tree->size.x, 3);
            EXPECT_LE(tree->size.z, 3);
        }
        for (const auto& tree : b.treeBlueprints) {
            EXPECT_LE(tree->size.x, 5);
            EXPECT_LE(tree->size.z, 5);
        }
        int trees = 0;
        for (int k = 0; k < 16; ++k) {
            std::vector<CellWord> cells(256 * 128, 0);
            trees +=
                static_cast<int>(ChunkPopulator::Populate(b, {200 + k, 300}, cells, 777).size());
        }
        // Sixteen neighbouring chunks with a fixed seed must hold more than one tree each on
        // average.
        EXPECT_GT(trees, 16) << name;
    }
}

TEST(BiomeLight, ABiomesOwnLightIsDayWhenTheDayCycleIsDayAndNeverTooDarkToBuild)
{
    const BiomeCatalogue catalogue(PaletteIds());
    // A plain average of red, green and blue; alpha is left out.
    const auto brightness = [](glm::vec4 c) { return (c.x + c.y + c.z) / 3.0f; };
    const auto cycle = SkyArt::AmbientGradient();
    // The hours the day cycle itself keeps lightest and darkest.
    constexpr float NOON = 0.5f;
    constexpr float MIDNIGHT = 0.0f;
    // First confirms on the day cycle itself that 0.5 is brighter than 0, since the biome checks
    // below rely on these two hours.
    ASSERT_GT(brightness(DaytimeSystem::Evaluate(cycle, NOON)),
              brightness(DaytimeSystem::Evaluate(cycle, MIDNIGHT)));
    constexpr float DARKEST_PLAYABLE = 0.3f;
    constexpr int SAMPLES = 100;
    int biomesWithTheirOwnLight = 0;
    for (const char* name : {"Land", "Snow", "Desert", "Mars", "Flat"}) {
        const BiomeEviromentRule* biome = catalogue.Find(name);
        ASSERT_NE(biome, nullptr) << name;
        const auto own = biome->ambientColorOverride();
        // An empty gradient means that the biome has no light of its own, so there is nothing to
        // check.
        if (own.empty()) {
            continue;
        }
        ++biomesWithTheirOwnLight;
        EXPECT_GT(brightness(DaytimeSystem::Evaluate(own, NOON)),
                  brightness(DaytimeSystem::Evaluate(own, MIDNIGHT)))
            << name << " is lit by day and dark by night";
        // Samples the day in steps of 0.01, from 0 to 0.99, so a dark dip between noon and
        // midnight is noticed too.
        for (int i = 0; i < SAMPLES; ++i) {
            const float t = static_cast<float>(i) / SAMPLES;
            EXPECT_GE(brightness(DaytimeSystem::Evaluate(own, t)), DARKEST_PLAYABLE)
                << name << " at " << t;
        }
    }
    // Without this, the test would pass with nothing checked if no biome had its own light.
    EXPECT_GE(biomesWithTheirOwnLight, 1) << "Mars has a light of its own";
}

} // namespace
} // namespace palomir
