// Routes for bots in a window of cells.
#include "actors/ai/BotAIBrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace palomir {
namespace {

constexpr int H = 16;
constexpr int W = BotAIBrain::WINDOW;
constexpr CellWord STONE = 3;
constexpr CellWord TUFT = 19;

/// A window with a stone floor at y = 0; world cells map straight into it (offset 0).
struct Field {
    std::vector<CellWord> cells = std::vector<CellWord>(static_cast<size_t>(W) * W * H, 0);
    Field()
    {
        for (int x = 0; x < W; ++x) {
            for (int z = 0; z < W; ++z) {
                Set({x, 0, z}, STONE);
            }
        }
    }
    void Set(glm::ivec3 c, CellWord word)
    {
        const int index = c.z + W * (c.x + W * c.y);
        cells[static_cast<size_t>(index)] = word;
    }
    std::vector<glm::ivec3> Path(glm::ivec3 from, glm::ivec3 to, std::vector<uint16_t> space = {})
    {
        return BotAIBrain::FindPathInWindow(cells, {0, 0}, H, from, to, space);
    }
};

TEST(BotPaths, ARouteRunsFromTheGoalBackToTheStartAndNeverStepsStraightUp)
{
    Field field;
    EXPECT_EQ(field.Path({4, 1, 4}, {4, 1, 4}), (std::vector<glm::ivec3>{{4, 1, 4}}));

    // A step of one block: the goal stands on it, one higher, a stone in the way.
    field.Set({6, 1, 4}, STONE);
    field.Set({7, 1, 4}, STONE);
    const std::vector<glm::ivec3> route = field.Path({4, 1, 4}, {7, 2, 4});
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), glm::ivec3(7, 2, 4));
    EXPECT_EQ(route.back(), glm::ivec3(4, 1, 4));
    for (size_t i = 1; i < route.size(); ++i) {
        const glm::ivec3 step = route[i - 1] - route[i];
        EXPECT_FALSE(step.x == 0 && step.z == 0 && step.y > 0) << "no step straight up";
    }
}

TEST(BotPaths, WalkThroughBlocksAreFreeOnlyWhenStoredBare)
{
    Field field;
    // A wall of tufts across the field; the only way is through it.
    for (int z = 0; z < W; ++z) {
        for (int y = 1; y < H; ++y) {
            field.Set({10, y, z}, TUFT);
        }
    }
    EXPECT_FALSE(field.Path({8, 1, 8}, {12, 1, 8}, {TUFT}).empty());
    EXPECT_TRUE(field.Path({8, 1, 8}, {12, 1, 8}, {}).empty());
    const CellWord facing = TUFT | (1 << 11);
    for (int z = 0; z < W; ++z) {
        for (int y = 1; y < H; ++y) {
            field.Set({10, y, z}, facing);
        }
    }
    EXPECT_TRUE(field.Path({8, 1, 8}, {12, 1, 8}, {TUFT}).empty())
        << "a walk-through block with facing bits counts as solid";
}

TEST(BotPaths, CellsOutsideTheWorldsHeightAndSolidGoalsGiveNoRoute)
{
    Field field;
    EXPECT_TRUE(field.Path({4, H + 3, 4}, {8, 1, 8}).empty());
    EXPECT_TRUE(field.Path({4, 1, 4}, {8, -1, 8}).empty());
    EXPECT_TRUE(field.Path({4, 1, 4}, {8, 0, 8}).empty()) << "the goal is stone";
}

TEST(BotPaths, TheWindowSitsOnTheChunkSideNearestTheMidpoint)
{
    // Midpoint x mod 16 of 7 rounds down to 4800, of 8 up to 4816.
    EXPECT_EQ(BotAIBrain::WindowCorner({4807, 20, 4800}, {4807, 20, 4800}).x, 4800 - 16);
    EXPECT_EQ(BotAIBrain::WindowCorner({4808, 20, 4800}, {4808, 20, 4800}).x, 4816 - 16);
}

TEST(BotPaths, TheOpenSetLimitEndsASearchThatWouldNeedMore)
{
    Field field;
    // A room with no door: every reachable cell is tried until the limit or the end.
    for (int i = 2; i < 29; ++i) {
        for (int y = 1; y < 5; ++y) {
            field.Set({i, y, 2}, STONE);
            field.Set({i, y, 28}, STONE);
            field.Set({2, y, i}, STONE);
            field.Set({28, y, i}, STONE);
        }
    }
    EXPECT_TRUE(field.Path({15, 1, 15}, {30, 1, 30}).empty());
}

} // namespace
} // namespace palomir
