/*
 * Follows the state of a build: which cells are built, which are offered to the player next, and
 * how that survives a reload. A fresh build offers its bottom layer, and PlaceBlock marks a cell
 * built, returns its block and facing, and offers newly reachable cells. The progress bytes hold
 * one state per cell and are enough to make an equal build later. The last test covers the compact
 * bytes of a placed blueprint's record.
 */
#include "blueprints/ghost/BlueprintBakedData.h"

#include "blueprints/model/BluePrint.h"
#include "storage/world/BlueprintProgressInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace palomir {
namespace {

using Cells = std::vector<glm::ivec3>;

// Makes a blueprint that is empty except for the listed cells, which all get the same word. Each
// position has to lie inside the size, as it is used as an index unchecked.
std::shared_ptr<const BluePrint> Box(glm::ivec3 size, const std::vector<glm::ivec3>& filled,
                                     uint16_t word = 4)
{
    std::vector<uint16_t> cells(static_cast<size_t>(size.x * size.y * size.z), 0);
    for (const glm::ivec3 p : filled) {
        // Cells are stored with z running fastest, then y, then x. In a 2 x 3 x 1 box the cell (1,
        // 2, 0) has index 0 + 1 * (2 + 3 * 1) = 5.
        const int index = p.z + size.z * (p.y + size.y * p.x);
        cells[static_cast<size_t>(index)] = word;
    }
    return std::make_shared<const BluePrint>(BluePrint::FromCells("B", size, std::move(cells)));
}

Cells Full(glm::ivec3 size)
{
    Cells all;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                all.emplace_back(x, y, z);
            }
        }
    }
    return all;
}

// Tuples have an ordering that glm vectors lack. As a set, two lists compare without regard to
// order, and a repeated cell shows as a smaller size.
std::set<std::tuple<int, int, int>> Set(const Cells& cells)
{
    std::set<std::tuple<int, int, int>> out;
    for (const glm::ivec3 c : cells) {
        out.insert({c.x, c.y, c.z});
    }
    return out;
}

TEST(BakedBuild, AFreshPlacementOffersTheBottomLayerAndGrowsUpwardWithoutRepeats)
{
    BlueprintBakedData build(Box({3, 2, 3}, Full({3, 2, 3})), false);
    ASSERT_TRUE(build.IsValid());
    EXPECT_EQ(build.BuildingBlock().size(), 9u);
    for (const glm::ivec3 c : build.BuildingBlock()) {
        EXPECT_EQ(c.y, 0);
    }
    build.PlaceBlock({1, 0, 1});
    EXPECT_EQ(build.Progress(), 1);
    // The placed cell leaves the list and the one above joins at its end, so the count stays at 9
    // - 1 + 1. The neighbours in the bottom layer were already offered and must not be added
    // again.
    EXPECT_EQ(build.BuildingBlock().back(), glm::ivec3(1, 1, 1));
    EXPECT_EQ(build.BuildingBlock().size(), 9u);
    EXPECT_EQ(Set(build.BuildingBlock()).size(), build.BuildingBlock().size());
    EXPECT_EQ(build.ProgressData()[static_cast<size_t>(build.To1DIndex({1, 1, 1}))],
              BlueprintBakedData::OFFERED);
    EXPECT_EQ(build.ProgressData()[static_cast<size_t>(build.To1DIndex({1, 0, 1}))],
              BlueprintBakedData::BUILT);
}

TEST(BakedBuild, APartThatFloatsIsOfferedOnceEverythingConnectedIsBuilt)
{
    // A post and a separate block above the gap beside it.
    BlueprintBakedData build(Box({2, 3, 1}, {{0, 0, 0}, {0, 1, 0}, {1, 2, 0}}), false);
    build.PlaceBlock({0, 0, 0});
    // The block at (1, 2, 0) touches (0, 1, 0) only along an edge, so it does not count as
    // connected and waits.
    EXPECT_EQ(build.BuildingBlock(), (Cells{{0, 1, 0}}));
    build.PlaceBlock({0, 1, 0});
    EXPECT_EQ(build.BuildingBlock(), (Cells{{1, 2, 0}}));
    build.PlaceBlock({1, 2, 0});
    EXPECT_TRUE(build.IsDone());
}

TEST(BakedBuild, ABuildWithAnEmptyBottomLayerCanStart)
{
    BlueprintBakedData build(Box({1, 3, 1}, {{0, 1, 0}, {0, 2, 0}}), false);
    // With nothing in row 0 there is no layer to start from, so both cells are offered at once,
    // including the upper one.
    EXPECT_EQ(build.BuildingBlock(), (Cells{{0, 1, 0}, {0, 2, 0}}));
}

TEST(BakedBuild, AReloadShowsTheSameBuiltAndOfferedCells)
{
    const auto blueprint = Box({3, 3, 3}, Full({3, 3, 3}));
    BlueprintBakedData build(blueprint, false);
    for (const glm::ivec3 c : Cells{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 2, 0}}) {
        build.PlaceBlock(c);
    }
    // Only the progress bytes pass from one build to the other. The order in which cells were
    // offered is not part of them, so the lists are compared as sets.
    BlueprintBakedData reloaded(blueprint, false, build.ProgressData());
    EXPECT_EQ(reloaded.Progress(), build.Progress());
    EXPECT_EQ(Set(reloaded.BuildingBlock()), Set(build.BuildingBlock()));
    // A built cell reads as 0, since there is nothing left to place in it; an unbuilt one still
    // gives its block.
    EXPECT_EQ(reloaded.BlockAt({0, 0, 0}), 0);
    EXPECT_NE(reloaded.BlockAt({2, 2, 2}), 0);
}

TEST(BakedBuild, PlacingAWordCellGivesItsIdAndFacing)
{
    // The top two bits of a cell word hold the facing and the lower 14 the block id, so 5 | (2 <<
    // 14) = 32773 splits into block 5 facing 2.
    BlueprintBakedData build(Box({1, 1, 1}, {{0, 0, 0}}, 5 | (2 << 14)), false);
    EXPECT_EQ(build.PlaceBlock({0, 0, 0}), (std::pair<uint16_t, uint8_t>{5, 2}));
}

TEST(BakedBuild, ShowAllOffersEveryCellAndAnInstantBuildMarksEveryCellBuilt)
{
    BlueprintBakedData build(Box({2, 2, 2}, Full({2, 2, 2})), true);
    EXPECT_EQ(build.BuildingBlock().size(), 8u);
    build.MarkAllBuilt();
    EXPECT_TRUE(build.IsDone());
    EXPECT_TRUE(build.BuildingBlock().empty());
    EXPECT_TRUE(std::all_of(build.ProgressData().begin(), build.ProgressData().end(),
                            [](uint8_t b) { return b == BlueprintBakedData::BUILT; }));
}

TEST(BakedBuild, AnUnknownBlueprintOrProgressThatDoesNotFitMakesNoBuild)
{
    EXPECT_FALSE(BlueprintBakedData("no such blueprint", false).IsValid());
    const auto blueprint = Box({2, 1, 2}, Full({2, 1, 2}));
    // The blueprint has 4 cells and the progress only 2 bytes. Such a build is invalid and offers
    // nothing, rather than treating the missing cells as unbuilt.
    BlueprintBakedData shortBytes(blueprint, false, {1, 1});
    EXPECT_FALSE(shortBytes.IsValid());
    EXPECT_TRUE(shortBytes.BuildingBlock().empty());
}

TEST(PlacedRecord, TheCompactFormRoundTrips)
{
    BlueprintProgressInfo info;
    info.blueprintID = "abc";
    info.rotation = 5;
    info.position = {-4, 70, 4800};
    // A record takes 17 bytes plus its id, here the 3 of "abc", and an empty progress adds none.
    EXPECT_EQ(BlueprintRecordBytes::ToByte(info).size(), 17u + 3u);
    info.progress = {0, 1, 2};
    EXPECT_EQ(BlueprintRecordBytes::FromBytes(BlueprintRecordBytes::ToByte(info)), info);
    std::vector<uint8_t> cut = BlueprintRecordBytes::ToByte(info);
    // 18 bytes are fewer than the 20 this record needs even without progress, so the cut has to be
    // noticed.
    cut.resize(18);
    EXPECT_THROW(BlueprintRecordBytes::FromBytes(cut), std::invalid_argument);
}

} // namespace
} // namespace palomir
