/*
 * Builds the five biomes from block ids resolved beforehand and finds them by name. Each builder
 * fills a rule object of its own class with land, sky and weather figures, and some add trees; the
 * constructor stores them in a fixed order and then paints the icons. Land and Snow share their
 * ground figures through one helper and differ in class, trees, colours and weather.
 */
#include "voxel/terrain/BiomeCatalogue.h"

#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeIcon.h"
#include "voxel/terrain/DefaultBiome.h"
#include "voxel/terrain/DesertBiome.h"
#include "voxel/terrain/FlatBiome.h"
#include "voxel/terrain/MarsBiome.h"
#include "voxel/terrain/SnowBiome.h"
#include "voxel/terrain/TreeBlueprints.h"

namespace palomir {
namespace {

using Layout = std::vector<glm::ivec3>;

// Tree layouts of the wooded biomes. Points inside 4..11 on both axes take inner trees (up to
// 5 wide); the others lie 1..3 cells from a side and take narrow ones, which then stay whole.
const std::vector<Layout> WOODLAND_LAYOUTS = {
    {{5, 0, 5}, {10, 0, 10}, {2, 0, 13}, {11, 0, 4}},
    {{7, 0, 6}, {13, 0, 2}, {3, 0, 9}, {11, 0, 11}, {5, 0, 12}},
    {{4, 0, 10}, {10, 0, 4}, {13, 0, 12}},
    {{8, 0, 8}, {2, 0, 2}, {13, 0, 13}, {2, 0, 13}, {13, 0, 2}, {8, 0, 1}},
    {{6, 0, 11}, {11, 0, 6}, {1, 0, 5}, {5, 0, 4}},
    {{5, 0, 7}, {10, 0, 9}, {7, 0, 13}, {13, 0, 7}, {2, 0, 2}, {10, 0, 4}},
    {{9, 0, 5}, {3, 0, 12}, {5, 0, 10}},
    {{4, 0, 4}, {11, 0, 10}, {12, 0, 1}, {1, 0, 8}, {8, 0, 7}},
    {{7, 0, 9}, {2, 0, 5}, {13, 0, 11}, {10, 0, 4}, {4, 0, 5}},
    {{10, 0, 7}, {5, 0, 11}, {12, 0, 13}, {3, 0, 2}, {8, 0, 1}, {5, 0, 5}},
};

// The flat world stays open for building: a few blossoming trees here and there.
const std::vector<Layout> FLAT_LAYOUTS = {
    {}, {}, {{8, 0, 8}}, {}, {}, {{6, 0, 9}, {13, 0, 3}}, {}, {}, {{10, 0, 5}}, {},
};

// The surface height at noise 0, not the sea level itself: SeaLevel() in the base rule adds
// floor(0.4 * 15) = 6 to it, which gives 14.
constexpr int SEA_LEVEL_GROUND = 8;
// Noise 0 to 1 is spread over this many cells above the ground height, so by the base rule a value
// of 1 reaches 8 + 15 = 23.
constexpr int TERRAIN_HEIGHT = 15;
constexpr float TERRAIN_SCALE = 0.25f;
// Worlds of the gallery are refused above this serialize version.
constexpr int OLDEST_WORLD_VERSION = -1;

// Maps 0 to 255 onto 0 to 1 with full alpha: Rgb(255, 250, 240) gives about (1, 0.98, 0.94, 1).
glm::vec4 Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// Gives Land and Snow the same ground, so a change here reshapes both.
void Grassland(BiomeEviromentRule& b, const BiomeBlocks& ids)
{
    b.solidGroundHeight = SEA_LEVEL_GROUND;
    b.baseTerrainHeight = TERRAIN_HEIGHT;
    b.terrainScale = TERRAIN_SCALE;
    b.lodes = {{ids.terrain.dirt, 0.5f, 1.0f}, {ids.terrain.stone, 0.0f, 0.5f}};
    b.blocks = ids.terrain;
    b.minSerializeVersion = OLDEST_WORLD_VERSION;
}

// Weathers by their place in the weather controller's list. A snowy biome never gets the
// sunny or the rainy weather, which melt its snow.
constexpr int SUNNY = 0;
constexpr int SNOWY = 1;
constexpr int RAINY = 2;
constexpr int CLEAR = 3;

std::unique_ptr<BiomeEviromentRule> Land(const BiomeBlocks& ids)
{
    auto b = std::make_unique<DefaultBiome>();
    b->biomeName = "Land";
    Grassland(*b, ids);
    b->treeDistribution = WOODLAND_LAYOUTS;
    // The plain oak is listed twice, so a pick that is even over the six entries takes it one time
    // in three.
    b->treeBlueprints = {
        TreeBlueprints::Broadleaf(ids.oakLog, ids.oakLeaves),
        TreeBlueprints::Broadleaf(ids.oakLog, ids.oakLeaves),
        TreeBlueprints::Broadleaf(ids.oakLog, ids.appleLeaves),
        TreeBlueprints::Broadleaf(ids.oakLog, ids.autumnLeaves),
        TreeBlueprints::Slim(ids.birchLog, ids.birchLeaves),
        TreeBlueprints::Blossom(ids.cherryLog, ids.cherryBlossom),
    };
    b->standardTrees = {
        TreeBlueprints::Slim(ids.birchLog, ids.birchLeaves),
        TreeBlueprints::Bush(ids.oakLeaves),
        TreeBlueprints::Slim(ids.birchLog, ids.goldenLeaves),
    };
    b->skyTopColor = Rgb(84, 148, 237);
    b->skyHorizonColor = Rgb(184, 218, 247);
    // Copied after the horizon is set, so that the fog matches the sky behind distant land; moved
    // above that line, it would pick up the field's earlier value.
    b->fogColor = b->skyHorizonColor;
    b->weatherRateList = {{SUNNY, 3.0f}, {RAINY, 1.5f}, {CLEAR, 2.0f}};
    b->lightColorOverride = Rgb(255, 250, 240);
    return b;
}

std::unique_ptr<BiomeEviromentRule> Snow(const BiomeBlocks& ids)
{
    auto b = std::make_unique<SnowBiome>();
    b->biomeName = "Snow";
    Grassland(*b, ids);
    b->treeDistribution = WOODLAND_LAYOUTS;
    const uint16_t snow = ids.terrain.snowPlate;
    b->treeBlueprints = {
        TreeBlueprints::Conifer(ids.pineLog, ids.pineNeedles, snow),
        TreeBlueprints::Conifer(ids.pineLog, ids.pineNeedles, snow),
        TreeBlueprints::NarrowConifer(ids.pineLog, ids.pineNeedles, snow),
        TreeBlueprints::Slim(ids.birchLog, ids.birchLeaves),
    };
    // The second conifer names no snow block: it passes 0 where the first passes the snow plate's
    // id.
    b->standardTrees = {
        TreeBlueprints::NarrowConifer(ids.pineLog, ids.pineNeedles, snow),
        TreeBlueprints::NarrowConifer(ids.pineLog, ids.pineNeedles, 0),
    };
    b->skyTopColor = Rgb(112, 156, 224);
    b->skyHorizonColor = Rgb(220, 232, 247);
    b->fogColor = b->skyHorizonColor;
    // SUNNY and RAINY must stay out of this list, since either would melt the snow.
    b->weatherRateList = {{SNOWY, 3.0f}, {CLEAR, 1.0f}};
    b->lightColorOverride = Rgb(240, 246, 255);
    return b;
}

// Does not call the shared grassland setup, so the ground heights, lodes and tree lists stay as
// DesertBiome starts them.
std::unique_ptr<BiomeEviromentRule> Desert(const BiomeBlocks& ids)
{
    auto b = std::make_unique<DesertBiome>();
    b->biomeName = "Desert";
    b->terrainScale = TERRAIN_SCALE;
    b->noise2Scale = 1.9f;
    b->noise3Scale = 1.85f;
    b->highHillThreshold = 1.35f;
    b->hillSmooth = 1.3f;
    b->catusBlock = ids.cactus;
    b->blocks = ids.terrain;
    b->minSerializeVersion = OLDEST_WORLD_VERSION;
    b->skyTopColor = Rgb(92, 150, 232);
    b->skyHorizonColor = Rgb(245, 226, 186);
    b->fogColor = b->skyHorizonColor;
    b->weatherRateList = {{SUNNY, 4.0f}, {CLEAR, 1.0f}};
    b->lightColorOverride = Rgb(255, 242, 220);
    return b;
}

// The one builder of the five that sets ambient light keys. They run in ascending order from 0 to
// 1 with the same violet at both ends, so the light does not jump when the clock passes midnight.
std::unique_ptr<BiomeEviromentRule> Mars(const BiomeBlocks& ids)
{
    auto b = std::make_unique<MarsBiome>();
    b->biomeName = "Mars";
    // By the base rule's formulas the ground runs from 2 at noise 0 to 32 at noise 1, twice the
    // grassland's span, while the sea level comes out the same: 2 + floor(0.4 * 30) = 14.
    b->solidGroundHeight = 2;
    b->baseTerrainHeight = 30;
    b->terrainScale = TERRAIN_SCALE;
    b->rockBlock = ids.marsRock;
    b->nearLavaBlock = ids.scorchedRock;
    b->highHillBlock = ids.marsCrag;
    b->lavaBlock = ids.lava;
    b->blocks = ids.terrain;
    b->minSerializeVersion = OLDEST_WORLD_VERSION;
    // Keyed like the day cycle's own light, on the clock's hours: the sun rises at six (0.25)
    // and sets by half past six in the evening (0.76); the night runs from 0.82 to 0.18.
    // Dawn and dusk burn orange; the night is a deep violet, still bright enough to build in.
    b->ambientColor = {
        {0.0f, Rgb(104, 78, 132)},   {0.18f, Rgb(104, 78, 132)},   {0.225f, Rgb(160, 96, 104)},
        {0.25f, Rgb(214, 120, 84)},  {0.285f, Rgb(236, 176, 140)}, {0.34f, Rgb(248, 210, 184)},
        {0.66f, Rgb(248, 210, 184)}, {0.715f, Rgb(236, 170, 130)}, {0.76f, Rgb(220, 116, 76)},
        {0.82f, Rgb(104, 78, 132)},  {1.0f, Rgb(104, 78, 132)}};
    b->skyTopColor = Rgb(150, 70, 52);
    b->skyHorizonColor = Rgb(230, 160, 120);
    b->fogColor = b->skyHorizonColor;
    b->weatherRateList = {{SUNNY, 2.0f}, {CLEAR, 1.0f}};
    b->lightColorOverride = Rgb(255, 214, 190);
    return b;
}

// Sets no light colour override, unlike the other four builders, so the class's own value stays.
std::unique_ptr<BiomeEviromentRule> Flat(const BiomeBlocks& ids)
{
    auto b = std::make_unique<FlatBiome>();
    b->biomeName = "Flat";
    b->surfaceBlock = ids.terrain.grass;
    b->subSurfaceBlock = ids.terrain.dirt;
    b->bedrockBlock = ids.terrain.bedrock;
    b->blocks = ids.terrain;
    b->minSerializeVersion = OLDEST_WORLD_VERSION;
    // Seven of the ten layouts are empty, so an even pick leaves seven areas in ten without trees.
    b->treeDistribution = FLAT_LAYOUTS;
    b->treeBlueprints = {TreeBlueprints::Blossom(ids.cherryLog, ids.cherryBlossom),
                         TreeBlueprints::Broadleaf(ids.oakLog, ids.appleLeaves)};
    b->standardTrees = {TreeBlueprints::Bush(ids.oakLeaves)};
    b->skyTopColor = Rgb(96, 160, 242);
    b->skyHorizonColor = Rgb(198, 226, 250);
    b->fogColor = b->skyHorizonColor;
    b->weatherRateList = {{SUNNY, 2.0f}, {RAINY, 1.0f}, {CLEAR, 1.0f}};
    return b;
}

} // namespace

// The order of these calls is the order All() returns, so a new biome goes last.
BiomeCatalogue::BiomeCatalogue(const BiomeBlocks& blocks)
{
    biomes.push_back(Land(blocks));
    biomes.push_back(Snow(blocks));
    biomes.push_back(Desert(blocks));
    biomes.push_back(Mars(blocks));
    biomes.push_back(Flat(blocks));
    // Painting waits until the biomes are filled in, so an icon can draw on final blocks and
    // colours.
    for (auto& biome : biomes) {
        BiomeIcon::Paint(*biome);
    }
}

// Compares whole names, case included: "land" finds nothing. There is no fallback to
// DEFAULT_BIOME, so the caller handles nullptr. The catalogue owns the result, which lives no
// longer than it does.
const BiomeEviromentRule* BiomeCatalogue::Find(std::string_view biomeName) const
{
    for (const auto& biome : biomes) {
        if (biome->biomeName == biomeName) {
            return biome.get();
        }
    }
    return nullptr;
}

} // namespace palomir
