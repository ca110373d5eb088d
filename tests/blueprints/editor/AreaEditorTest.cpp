/*
 * Exercises the box editor: first the box alone, then its clears, fills and undos in a loaded
 * world. Two corner points define the box, Cells lists what lies between them, and Clear and Fill
 * write to those cells and push one step on the history. Undo takes the newest step off and
 * restores the blocks it replaced. An edit that changes nothing returns false and adds no step, so
 * the tests lay known blocks before they count steps.
 */
#include "blueprints/editor/AreaEditor.h"

#include <gtest/gtest.h>

#include "tests/voxel/world/OpenWorldFixture.h"

namespace palomir {
namespace {

TEST(AreaEditorBox, CornersMoveRelativeToTheCameraAndTogetherInMoveMode)
{
    AreaEditor editor;
    // The position is rounded down to (100, 40, -4) and the corners start three cells away on
    // either side, at (97, 37, -7) and (103, 43, -1).
    editor.Open({100.7f, 40.2f, -3.5f});
    // At a yaw of 90 degrees the camera's right is world -z, so the step takes the second corner
    // from z -1 to -2 and leaves the first corner where it was.
    editor.Move({1, 0, 0}, 90.0f);
    EXPECT_EQ(editor.selection.points[1], glm::ivec3(103, 43, -2));
    EXPECT_EQ(editor.selection.points[0], glm::ivec3(97, 37, -7));
    editor.moveMode = true;
    editor.Move({0, 1, 0}, 0.0f);
    EXPECT_EQ(editor.selection.points[1], glm::ivec3(103, 44, -2));
    EXPECT_EQ(editor.selection.points[0], glm::ivec3(97, 38, -7));

    // The corners are given with x out of order. Cells has to sort each axis by itself and include
    // both ends: x 1 to 2, y 0 to 1 and z 5 make four cells.
    editor.selection.points = {glm::ivec3(2, 0, 5), glm::ivec3(1, 1, 5)};
    const std::vector<glm::ivec3> cells = editor.Cells();
    EXPECT_EQ(cells, (std::vector<glm::ivec3>{{1, 0, 5}, {1, 1, 5}, {2, 0, 5}, {2, 1, 5}}));
}

class AreaEditorWorld : public OpenWorld {
protected:
    /// A box of ground below the spawn: generated stone, loaded.
    void OpenUnderground(AreaEditor& editor, int depth)
    {
        // The box is 3 x 2 x 3 cells, as both corners belong to it, and takes up the rows depth
        // and depth + 1.
        editor.selection.points = {glm::ivec3(4806, depth, 4806),
                                   glm::ivec3(4808, depth + 1, 4808)};
    }
};

TEST_F(AreaEditorWorld, ClearEmptiesTheBoxAndUndoPutsItBack)
{
    BuildAll();
    AreaEditor editor;
    OpenUnderground(editor, 20);
    // Caves may run anywhere: lay a known block first.
    const int before = FirstId([](const BlockType& t) { return t.IsOpaque() && !t.isNonCube; });
    // An id of 0 is air; with it the checks after the clear and the undo would prove nothing.
    ASSERT_NE(before, 0);
    const glm::ivec3 probe(4807, 21, 4807);
    TheWorld().FillBlock(std::vector<glm::ivec3>{probe}, before, 0, true);
    ASSERT_EQ(World::GetBlockId(probe), before);

    ASSERT_TRUE(editor.Clear(TheWorld()));
    for (const glm::ivec3& cell : editor.Cells()) {
        EXPECT_EQ(World::GetBlockId(cell), 0);
    }
    // The whole box of 18 cells is one step, not one step per cell.
    EXPECT_EQ(editor.HistorySize(), 1u);

    ASSERT_TRUE(editor.Undo(TheWorld()));
    EXPECT_EQ(World::GetBlockId(probe), before);
    EXPECT_EQ(editor.HistorySize(), 0u);
    EXPECT_FALSE(editor.Undo(TheWorld())) << "nothing left to undo";
}

TEST_F(AreaEditorWorld, TheHistoryKeepsTheTenNewestClears)
{
    BuildAll();
    AreaEditor editor;
    const int block = FirstId([](const BlockType& t) { return t.IsOpaque() && !t.isNonCube; });
    ASSERT_NE(block, 0);
    for (int i = 0; i < 11; ++i) {
        // The boxes start at heights 10, 12 and so on up to 30 and are two cells high, so they do
        // not overlap and each undo touches only its own rows.
        OpenUnderground(editor, 10 + 2 * i);
        // The higher boxes reach into the open air, and a clear that changes nothing is no
        // step: lay a block in each first.
        TheWorld().FillBlock(std::vector<glm::ivec3>{{4807, 11 + 2 * i, 4807}}, block, 0, true);
        EXPECT_TRUE(editor.Clear(TheWorld()));
    }
    EXPECT_EQ(editor.HistorySize(), AreaEditor::MAX_HISTORY);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(editor.Undo(TheWorld()));
    }
    EXPECT_EQ(editor.HistorySize(), 0u);
    // Height 11 belongs to the first of the eleven clears, which was pushed out of the history,
    // and height 13 to the second, the oldest one still kept.
    EXPECT_EQ(World::GetBlockId({4807, 11, 4807}), 0) << "the oldest clear is no longer undone";
    EXPECT_NE(World::GetBlockId({4807, 13, 4807}), 0);
}

TEST_F(AreaEditorWorld, FillWritesTheChosenBlockOverOrBesideWhatIsThereAndIsUndone)
{
    BuildAll();
    AreaEditor editor;
    const int stone = FirstId([](const BlockType& t) { return t.IsOpaque() && !t.isNonCube; });
    // A second block type is needed, as overwriting stone with stone would not show.
    const int other = FirstId(
        [stone](const BlockType& t) { return t.IsOpaque() && !t.isNonCube && t.blockId != stone; });
    ASSERT_NE(other, 0);
    // Up in the open air: one block laid, the rest of the box empty.
    editor.selection.points = {glm::ivec3(4806, 110, 4806), glm::ivec3(4807, 110, 4806)};
    const glm::ivec3 laid(4806, 110, 4806);
    const glm::ivec3 empty(4807, 110, 4806);
    TheWorld().FillBlock(std::vector<glm::ivec3>{laid}, stone, 0, true);

    ASSERT_TRUE(editor.Fill(TheWorld(), other, false));
    EXPECT_EQ(World::GetBlockId(laid), stone) << "without overwrite only empty cells take it";
    EXPECT_EQ(World::GetBlockId(empty), other);
    ASSERT_TRUE(editor.Fill(TheWorld(), other, true));
    EXPECT_EQ(World::GetBlockId(laid), other);
    EXPECT_EQ(editor.HistorySize(), 2u);

    // Undo runs from the newest step back: the first puts the stone back under the overwrite, the
    // second empties the cell that the fill without overwrite had taken.
    ASSERT_TRUE(editor.Undo(TheWorld()));
    ASSERT_TRUE(editor.Undo(TheWorld()));
    EXPECT_EQ(World::GetBlockId(laid), stone);
    EXPECT_EQ(World::GetBlockId(empty), 0);
    EXPECT_FALSE(editor.Fill(TheWorld(), 0, true)) << "no block chosen: nothing to fill with";
}

TEST_F(AreaEditorWorld, AClearOutsideTheLoadedChunksOrOfOpenAirAddsNoStep)
{
    BuildAll();
    AreaEditor editor;
    // This box lies thousands of cells from the loaded ground near 4800, so it has no blocks to
    // read or write.
    editor.selection.points = {glm::ivec3(100, 20, 100), glm::ivec3(103, 22, 103)};
    EXPECT_FALSE(editor.Clear(TheWorld()));
    editor.selection.points = {glm::ivec3(4806, 110, 4806), glm::ivec3(4808, 112, 4808)};
    EXPECT_FALSE(editor.Clear(TheWorld())) << "nothing to clear up in the sky";
    EXPECT_EQ(editor.HistorySize(), 0u);
}

} // namespace
} // namespace palomir
