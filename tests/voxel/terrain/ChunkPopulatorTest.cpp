/*
 * Checks which trees a filled chunk gets and what stamping them does to its cells. ChooseTrees
 * reads the biome's layout and the column under each spot and returns placed blueprints;
 * StampTrees then writes those into the same cells. The fixture keeps one blueprint in each list,
 * so the outcome does not hang on the seed.
 */
#include "voxel/terrain/ChunkPopulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "blueprints/model/BluePrint.h"
#include "voxel/terrain/DefaultBiome.h"

namespace palomir {
namespace {

constexpr int H = 64;
constexpr uint16_t GRASS = 30;
constexpr uint16_t STONE = 40;
constexpr uint16_t SNOW = 82;
constexpr uint16_t LOG = 200;
constexpr uint16_t SHRUB = 201;

class TreeChoice : public ::testing::Test {
protected:
    TreeChoice()
    {
        biome.blocks.grass = GRASS;
        biome.blocks.stone = STONE;
        biome.blocks.stackedSnow = SNOW;
        biome.treeBlueprints = {
            std::make_shared<BluePrint>(BluePrint::FromCells("Oak", {1, 3, 1}, {LOG, LOG, LOG}))};
        biome.standardTrees = {
            std::make_shared<BluePrint>(BluePrint::FromCells("Shrub", {1, 1, 1}, {SHRUB}))};
    }

    void Column(int x, int z, std::initializer_list<uint16_t> fromBottom)
    {
        // Ids are stacked from y = 0 upward, so {1, GRASS} puts grass at y = 1. Cells above the
        // list stay air.
        int y = 0;
        for (uint16_t id : fromBottom) {
            const int index = z + 16 * x + 256 * y++;
            cells[static_cast<size_t>(index)] = id;
        }
    }

    DefaultBiome biome;
    std::vector<CellWord> cells = std::vector<CellWord>(256 * H, 0);
};

TEST_F(TreeChoice, TreesRootOnlyOnGrassAndStandOnTopOfSnow)
{
    // One layout with four spots. The y of 0 is no final height, as the chosen tree is moved up to
    // the cell above the grass.
    biome.treeDistribution = {{{6, 0, 6}, {3, 0, 8}, {8, 0, 8}, {9, 0, 9}}};
    Column(6, 6, {1, GRASS});
    Column(3, 8, {1, GRASS, 0});
    Column(8, 8, {1, GRASS, SNOW});
    Column(9, 9, {1, STONE});
    const auto trees = ChunkPopulator::ChooseTrees(biome, {10, 10}, cells, 77);
    // The spot on stone at (9, 9) is dropped and the others keep the layout's order.
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(trees[0].position, glm::ivec3(6, 2, 6));
    EXPECT_EQ(trees[0].bluePrint->blueprintName, "Oak");
    // x = 3 lies near a side: a narrow standard tree.
    EXPECT_EQ(trees[1].bluePrint->blueprintName, "Shrub");
    // Snow does not raise the tree: it roots at y = 2, the snow's own cell.
    EXPECT_EQ(trees[2].position, glm::ivec3(8, 2, 8));

    ChunkPopulator::StampTrees(trees, {10, 10}, cells, 77);
    // The oak is three cells tall and fills y = 2 to 4, so this is its top.
    EXPECT_EQ(cells[6 + 16 * 6 + 256 * 4], LOG);
    EXPECT_EQ(cells[8 + 16 * 3 + 256 * 2], SHRUB);
    // The snow cell under the tree's trunk is replaced by plain ids.
    EXPECT_EQ(cells[8 + 16 * 8 + 256 * 2], LOG);
    EXPECT_EQ(cells[9 + 16 * 9 + 256 * 2], 0);
}

TEST_F(TreeChoice, ABiomeWithoutLayoutsGrowsNoTrees)
{
    // The ground here would carry a tree, so the empty result comes from the lack of a layout.
    Column(6, 6, {1, GRASS});
    EXPECT_TRUE(ChunkPopulator::ChooseTrees(biome, {1, 1}, cells, 5).empty());
}

} // namespace
} // namespace palomir
