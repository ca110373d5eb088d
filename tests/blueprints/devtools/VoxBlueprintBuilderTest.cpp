/*
 * Turns small voxel models, built in memory, into blueprints and checks the result cell by cell.
 * ReadVoxelFile takes the model's bytes and a table from colour to block; it fills the builder's
 * blueprint and its list of used colours, and adds colours the table lacks. Rotations then change
 * that blueprint in place, and Export turns it into file bytes if its sides fit. The last test
 * saves the colour table to the data folder and loads it again.
 */
#include "blueprints/devtools/VoxBlueprintBuilder.h"

#include <gtest/gtest.h>

#include "foundation/settings/DataFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VoxBytes.h"
#include "voxel/cell/CellWord.h"

namespace palomir {
namespace {

using namespace VoxBytes;

constexpr VoxColor RED{200, 10, 10, 255};
constexpr VoxColor BLUE{10, 10, 200, 255};

/// A model of `size` whose voxels use colour 1 (red) or 2 (blue).
Bytes Model(glm::ivec3 size, const std::vector<std::array<uint8_t, 4>>& voxels)
{
    // Room for 256 colours of four bytes. Voxels count colours from 1, so colour 1 is the entry at
    // byte 0 and colour 2 the one at byte 4. The alpha of 77 differs from the 255 in RED and BLUE
    // on purpose: the builder has to replace it for the colours to match.
    Bytes colours(1024, 0);
    const uint8_t table[] = {RED.r, RED.g, RED.b, 77, BLUE.r, BLUE.g, BLUE.b, 77};
    std::copy(std::begin(table), std::end(table), colours.begin());
    return File(Join({Size(size.x, size.y, size.z), Voxels(voxels), Chunk("RGBA", colours)}));
}

// Returns the whole cell word, so a turned block compares equal only to a word that includes its
// direction.
uint16_t CellOf(const BluePrint& b, glm::ivec3 p)
{
    return b.neoBlockMap[static_cast<size_t>(b.IndexOf(p.x, p.y, p.z))];
}

TEST(VoxBlueprintBuilder, TheModelsUpAxisBecomesTheBlueprintsHeight)
{
    BlueprintPallete table;
    table.Set(RED, 7);
    VoxBlueprintBuilder builder;
    ASSERT_TRUE(
        builder.ReadVoxelFile(Model({4, 5, 6}, {{1, 2, 3, 1}, {0, 0, 0, 2}}), table, nullptr));
    // The model's z becomes the height and its y the depth, so 4 x 5 x 6 turns into 4 x 6 x 5 and
    // voxel (1, 2, 3) lands in cell (1, 3, 2). The pivot is the middle of the floor, rounded down:
    // (4 / 2, 0, 5 / 2) = (2, 0, 2).
    EXPECT_EQ(builder.blueprint.size, glm::ivec3(4, 6, 5));
    EXPECT_EQ(builder.blueprint.pivot, glm::ivec3(2, 0, 2));
    EXPECT_EQ(CellOf(builder.blueprint, {1, 3, 2}), 7);
    EXPECT_EQ(builder.usingColors, (std::vector<VoxColor>{RED, BLUE})) << "alpha set to 255";
    EXPECT_EQ(CellOf(builder.blueprint, {0, 0, 0}), VoxBlueprintBuilder::UNMAPPED_BLOCK);
    EXPECT_EQ(table.Find(BLUE), VoxBlueprintBuilder::UNMAPPED_BLOCK) << "a new colour joins";
    // A cell with an unmapped colour still counts as a block.
    EXPECT_EQ(builder.blueprint.blockCount, 2);
}

TEST(VoxBlueprintBuilder, AColourMappedToAirLeavesItsCellsEmpty)
{
    BlueprintPallete table;
    // Block 0 is a real mapping to air, not a missing one, so the colour is not treated as
    // unmapped and its voxel is left out of the count.
    table.Set(RED, 0);
    table.Set(BLUE, 3);
    VoxBlueprintBuilder builder;
    ASSERT_TRUE(
        builder.ReadVoxelFile(Model({2, 1, 1}, {{0, 0, 0, 1}, {1, 0, 0, 2}}), table, nullptr));
    EXPECT_EQ(builder.blueprint.blockCount, 1);
    EXPECT_EQ(CellOf(builder.blueprint, {0, 0, 0}), 0);
}

TEST(VoxBlueprintBuilder, ColourTurnsBecomeFacingsAndSwapsUndoThemselves)
{
    BlueprintPallete table;
    table.Set(RED, 7);
    VoxBlueprintBuilder builder;
    ASSERT_TRUE(builder.ReadVoxelFile(Model({3, 2, 1}, {{2, 1, 0, 1}}), table, nullptr));
    // Turns wrap after four, so five leave one: 5 mod 4 = 1.
    for (int i = 0; i < 5; ++i) {
        builder.Rotate(RED, table);
    }
    EXPECT_EQ(builder.TurnsOf(RED), 1);
    EXPECT_EQ(CellOf(builder.blueprint, {2, 0, 1}), Cell::Make(7, 1));

    const BluePrint before = builder.blueprint;
    // The blueprint measures 3 x 1 x 2 here. As the three sides differ, exchanging any two of them
    // shows in the size, and doing the same exchange twice has to restore every cell word exactly.
    for (const bool isX : {true, false}) {
        builder.RotateWholeModelAxis(isX, table);
        EXPECT_NE(builder.blueprint.size, before.size);
        builder.RotateWholeModelAxis(isX, table);
        EXPECT_EQ(builder.blueprint.size, before.size);
        EXPECT_EQ(builder.blueprint.neoBlockMap, before.neoBlockMap);
    }
}

TEST(VoxBlueprintBuilder, AnExportReadsBackWithoutAuthorOrDescription)
{
    BlueprintPallete table;
    table.Set(RED, 7);
    VoxBlueprintBuilder builder;
    ASSERT_TRUE(
        builder.ReadVoxelFile(Model({2, 2, 2}, {{0, 0, 0, 1}, {1, 1, 1, 1}}), table, nullptr));
    const auto bytes = builder.Export("Statue");
    ASSERT_TRUE(bytes.has_value());
    const auto back = BluePrint::FromBytes(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->blueprintName, "Statue");
    EXPECT_TRUE(back->author.empty());
    EXPECT_TRUE(back->description.empty());
    EXPECT_EQ(back->neoBlockMap, builder.blueprint.neoBlockMap);
}

TEST(VoxBlueprintBuilder, AModelTooLargeForTheFileIsNotExported)
{
    BlueprintPallete table;
    VoxBlueprintBuilder builder;
    // Reading such a model succeeds; the limit belongs to the export, where a side has one byte
    // and 255 is the most it can hold.
    ASSERT_TRUE(builder.ReadVoxelFile(Model({256, 1, 1}, {{0, 0, 0, 1}}), table, nullptr));
    EXPECT_FALSE(builder.CanExport()) << "a side of 256 would be written as 0";
    EXPECT_FALSE(builder.Export("Wall").has_value());
}

TEST(VoxBlueprintBuilder, ADamagedFileChangesNothing)
{
    BlueprintPallete table;
    table.Set(RED, 7);
    VoxBlueprintBuilder builder;
    ASSERT_TRUE(builder.ReadVoxelFile(Model({1, 1, 1}, {{0, 0, 0, 1}}), table, nullptr));
    const BluePrint before = builder.blueprint;
    // The damaged model uses blue, which neither the builder nor the table has seen. If the read
    // applied anything before it failed, blue would show up in usingColors or as a second table
    // entry.
    Bytes damaged = Model({1, 1, 1}, {{0, 0, 0, 2}});
    damaged.resize(damaged.size() / 2);
    std::string error;
    EXPECT_FALSE(builder.ReadVoxelFile(damaged, table, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(builder.blueprint.neoBlockMap, before.neoBlockMap);
    EXPECT_EQ(builder.usingColors, (std::vector<VoxColor>{RED}));
    EXPECT_EQ(table.blockPallete.size(), 1u);
}

// Gives the colour table a temporary data folder, since Load and Save take no path of their own.
class BlueprintPalleteFile : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetPath(folder.String()); }
    TempFolder folder{"pallete"};
};

TEST_F(BlueprintPalleteFile, TheTableIsKeptOnTheDevice)
{
    EXPECT_TRUE(BlueprintPallete::Load().blockPallete.empty()) << "no file: an empty table";
    BlueprintPallete table;
    table.Set(RED, 7);
    table.Set(BLUE, 12);
    table.Save();
    const BlueprintPallete back = BlueprintPallete::Load();
    EXPECT_EQ(back.blockPallete, table.blockPallete);
}

} // namespace
} // namespace palomir
