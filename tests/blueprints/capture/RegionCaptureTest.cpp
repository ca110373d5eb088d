/*
 * Checks the path from a player's selection to a blueprint file: a box is opened around a cell,
 * its corners are moved, the blocks inside are trimmed to their bounds, and the result is packed
 * and read back. World cells come through a reader callback, so a small map stands in for a loaded
 * world. The last tests build a captured shape in four turns and cut long names.
 */
#include "blueprints/capture/RegionCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "voxel/cell/CellWord.h"

namespace palomir {
namespace {

constexpr int HEIGHT = 128;
constexpr uint16_t STONE = 1;
constexpr uint16_t PLANKS = 5;

/// A world of a few cells; everything else reads 0, as unloaded cells do.
struct FewCells {
    std::map<std::tuple<int, int, int>, uint16_t> cells;
    void Set(glm::ivec3 p, uint16_t w) { cells[{p.x, p.y, p.z}] = w; }
    // The reader holds a pointer to this object, so the object must outlive it. Cells set later
    // are seen by readers already handed out.
    RegionCapture::CellReader Reader() const
    {
        return [this](glm::ivec3 p) {
            const auto found = cells.find({p.x, p.y, p.z});
            return found == cells.end() ? uint16_t(0) : found->second;
        };
    }
};

TEST(RegionSelection, OpensAroundThePlayersCell)
{
    RegionSelection s;
    s.Open({100.7f, 40.2f, -3.5f});
    // The position is floored, not truncated, then widened by 3 each way: z -3.5 lies in cell -4,
    // giving -7 to -1.
    EXPECT_EQ(s.points[0], glm::ivec3(97, 37, -7));
    EXPECT_EQ(s.points[1], glm::ivec3(103, 43, -1));
    EXPECT_EQ(s.currentPoint, 1);
    // Both corners belong to the box, so the centre adds one cell: (97 + 103 + 1) / 2 = 100.5, and
    // the side is 103 - 97 + 1 = 7.
    EXPECT_EQ(s.Center(), glm::vec3(100.5f, 40.5f, -3.5f));
    EXPECT_EQ(s.Size(), glm::ivec3(7));
}

TEST(RegionSelection, StepsTurnWithTheCamerasHeading)
{
    EXPECT_EQ(RegionSelection::TurnStep({1, 0, 0}, 0.0f), glm::ivec3(1, 0, 0));
    // A quarter turn takes +x to -z and +z to +x; a vertical step is not affected by the heading.
    EXPECT_EQ(RegionSelection::TurnStep({1, 0, 0}, 90.0f), glm::ivec3(0, 0, -1));
    EXPECT_EQ(RegionSelection::TurnStep({0, 0, 1}, 90.0f), glm::ivec3(1, 0, 0));
    EXPECT_EQ(RegionSelection::TurnStep({0, 1, 0}, 180.0f), glm::ivec3(0, 1, 0));
    // 45° gives 0.707 on both axes: both round up to a whole step.
    EXPECT_EQ(RegionSelection::TurnStep({0, 0, 1}, 45.0f), glm::ivec3(1, 0, 1));
}

TEST(RegionCapture, TheBlueprintIsTrimmedToTheBlocksWithFacingsKept)
{
    FewCells world;
    world.Set({11, 41, 12}, STONE);
    world.Set({13, 41, 12}, Cell::Make(PLANKS, 3));
    world.Set({12, 41, 12}, Cell::CHANGED_ZERO); // air a player made
    // The box covers x 8 to 14, but blocks stand only at 11 and 13, which gives a length of 3.
    const BluePrint b = RegionCapture::Trim(world.Reader(), {8, 38, 8}, {7, 7, 7});
    EXPECT_EQ(b.size, glm::ivec3(3, 1, 1));
    EXPECT_EQ(b.blockCount, 2);
    // The marked air between the blocks is stored as plain 0, while the facing bits of the planks
    // are kept.
    EXPECT_EQ(b.neoBlockMap, (std::vector<uint16_t>{STONE, 0, Cell::Make(PLANKS, 3)}));

    FewCells one;
    // The far corner of the box, 8 + 6 and 38 + 6: the last cell on each axis must be scanned too.
    one.Set({14, 44, 14}, STONE);
    const BluePrint single = RegionCapture::Trim(one.Reader(), {8, 38, 8}, {7, 7, 7});
    EXPECT_EQ(single.size, glm::ivec3(1));
    EXPECT_EQ(single.blockCount, 1);
}

TEST(RegionCapture, FreeObjectsAreCapturedAsAir)
{
    FewCells world;
    world.Set({0, 5, 0}, STONE);
    // At z 3 it is inside the scanned box, so it is left out because of its id and not its
    // position.
    world.Set({0, 5, 3}, Cell::PARASITE_ID + 4);
    const BluePrint b = RegionCapture::Trim(world.Reader(), {0, 5, 0}, {1, 1, 4});
    EXPECT_EQ(b.size, glm::ivec3(1)) << "a free object does not widen the box";
    EXPECT_EQ(b.blockCount, 1);
}

TEST(RegionCapture, ABoxWithoutBlocksIsEmptyAndCannotBePacked)
{
    FewCells air;
    RegionCapture capture;
    // Opened in a world of air, so the trim finds no bounds to work with and must still give a
    // size of zero.
    capture.Open({50, 60, 50}, air.Reader());
    EXPECT_FALSE(capture.HasBlocks());
    EXPECT_EQ(capture.blueprint.size, glm::ivec3(0)) << "never a negative size";
    EXPECT_EQ(capture.blueprint.CellCount(), 0);
    EXPECT_FALSE(capture.Pack("Cloud", 0, {}).has_value());
}

TEST(RegionCapture, CornersKeepOffTheFloorAndCeiling)
{
    FewCells air;
    RegionCapture capture;
    capture.selection.points = {glm::ivec3(0, 10, 0), glm::ivec3(4, 3, 4)};
    capture.selection.currentPoint = 1;
    // From y 3 the corner may go down to 2 but no further, and at 126 it may not go up to 127, so
    // corners stay within 2 to 126.
    EXPECT_TRUE(capture.Move({0, -1, 0}, 0.0f, HEIGHT, air.Reader()));
    EXPECT_FALSE(capture.Move({0, -1, 0}, 0.0f, HEIGHT, air.Reader())) << "height 1";
    EXPECT_EQ(capture.selection.points[1].y, 2);
    capture.selection.points[1].y = HEIGHT - 2;
    EXPECT_FALSE(capture.Move({0, 1, 0}, 0.0f, HEIGHT, air.Reader())) << "chunk height - 1";
}

TEST(RegionCapture, FarApartCornersOnlyGrowTowardPositiveButMayComeBack)
{
    FewCells air;
    struct Case {
        const char* name;
        int current; // x of the moved corner; the other stands at 100
        int step;
        int expected;
    };
    // The limit counts the gap between the corners. At 50 a step outwards is still taken as
    // entered; at 51 the corner on the low side has its outward step reversed, while the one on
    // the high side goes on.
    const Case cases[] = {
        {"lower corner 51 apart: -x moves +1", 49, -1, 50},
        {"upper corner 51 apart: +x stays +1", 151, 1, 152},
        {"upper corner 51 apart: -x comes back", 151, -1, 150},
        {"50 apart: steps as entered", 50, -1, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegionCapture capture;
        capture.selection.points = {glm::ivec3(100, 10, 0), glm::ivec3(c.current, 10, 0)};
        capture.selection.currentPoint = 1;
        EXPECT_TRUE(capture.Move({c.step, 0, 0}, 0.0f, HEIGHT, air.Reader()));
        EXPECT_EQ(capture.selection.points[1].x, c.expected);
    }
}

TEST(RegionCapture, AStepThatMakesASideLongerThanTheFileHoldsIsRefused)
{
    FewCells air;
    RegionCapture capture;
    // Corners at 0 and 254 span 255 cells, so one more step would make 256. The refusal leaves the
    // corner where it was, and a step back is still allowed.
    capture.selection.points = {glm::ivec3(0, 10, 0), glm::ivec3(254, 10, 0)};
    capture.selection.currentPoint = 1;
    EXPECT_FALSE(capture.Move({1, 0, 0}, 0.0f, HEIGHT, air.Reader()));
    EXPECT_EQ(capture.selection.Size().x, 255);
    EXPECT_TRUE(capture.Move({-1, 0, 0}, 0.0f, HEIGHT, air.Reader()));
}

TEST(RegionCapture, PackedFilesReadBackWithNameTagsAndAngle)
{
    FewCells world;
    world.Set({3, 20, 3}, STONE);
    world.Set({3, 21, 4}, Cell::Make(PLANKS, 1));
    RegionCapture capture;
    capture.Open({3, 20, 3}, world.Reader());
    const auto bytes = capture.Pack("Hut", BluePrint::Wood | BluePrint::Small, {10, 40, 0});
    ASSERT_TRUE(bytes.has_value());
    const auto back = BluePrint::FromBytes(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->blueprintName, "Hut");
    EXPECT_EQ(back->category, BluePrint::Wood | BluePrint::Small);
    EXPECT_EQ(back->snapAngle, glm::ivec3(10, 40, 0));
    // Opening at (3, 20, 3) scans three cells each way; the two blocks differ by one in y and in
    // z, so the trimmed box is 1 x 2 x 2 with two of its four cells filled.
    EXPECT_EQ(back->size, glm::ivec3(1, 2, 2));
    EXPECT_EQ(back->blockCount, 2);
    EXPECT_TRUE(back->author.empty());
}

TEST(RegionCapture, ACapturedHouseBuildsTheSameInAllFourTurnsFacingsIncluded)
{
    // An L of three blocks, the stairs facing +x, captured and read back from its file.
    FewCells world;
    world.Set({10, 20, 10}, STONE);
    world.Set({11, 20, 10}, Cell::Make(PLANKS, 1));
    world.Set({10, 20, 11}, STONE);
    RegionCapture capture;
    capture.Open({10, 20, 10}, world.Reader());
    const auto back = BluePrint::FromBytes(*capture.Pack("L", 0, {}));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size, glm::ivec3(2, 1, 2));

    constexpr int SIDE = 8;
    const glm::ivec3 at(4, 0, 4);
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        std::vector<uint16_t> grid(SIDE * SIDE, 0);
        // The strides put cell (x, z) at x * 8 + z, the same formula that cellAt uses to read it.
        back->FillInto({grid, {SIDE, 1, SIDE}, {SIDE, 1, 1}}, at, turn);
        // Each cell's offset from the pivot (1, 0, 1) turns by quarter turns; the stairs' facing
        // turns with them.
        const auto turned = [turn](glm::ivec2 d) {
            for (int i = 0; i < turn; ++i) {
                // One quarter turn sends offset (-1, -1) to (-1, 1), so with the pivot at (4, 4)
                // that stone is expected at (3, 5), index 29.
                d = {d.y, -d.x};
            }
            return d;
        };
        const auto cellAt = [&](glm::ivec2 offset) {
            const glm::ivec2 p = glm::ivec2(at.x, at.z) + turned(offset);
            return grid[static_cast<size_t>(p.x) * SIDE + static_cast<size_t>(p.y)];
        };
        EXPECT_EQ(cellAt({-1, -1}), Cell::Make(STONE, turn));
        // The facing wraps within four values: stairs captured with 1 end at 0 after three turns.
        EXPECT_EQ(cellAt({0, -1}), Cell::Make(PLANKS, (1 + turn) & 3));
        EXPECT_EQ(cellAt({-1, 0}), Cell::Make(STONE, turn));
        int written = 0;
        for (const uint16_t w : grid) {
            written += w != 0;
        }
        // Counting the filled cells catches a block written anywhere besides the three places
        // checked.
        EXPECT_EQ(written, 3);
    }
}

TEST(RegionCapture, LongNamesAreCutBetweenCharacters)
{
    EXPECT_EQ(RegionCapture::LimitName(std::string(172, 'a')).size(), 172u);
    EXPECT_EQ(RegionCapture::LimitName(std::string(300, 'a')).size(), 172u);
    // "é" is two bytes: 86 of them fill 172 bytes exactly, 87 are cut back to 86.
    std::string accents;
    for (int i = 0; i < 87; ++i) {
        accents += "\xC3\xA9";
    }
    EXPECT_EQ(RegionCapture::LimitName(accents).size(), 172u);
    std::string odd = "x" + accents;
    // With the leading "x" the 172nd byte would be the first half of an accent, so the cut falls
    // back to 1 + 85 * 2 = 171.
    EXPECT_EQ(RegionCapture::LimitName(odd).size(), 171u) << "no half character at the end";
}

} // namespace
} // namespace palomir
