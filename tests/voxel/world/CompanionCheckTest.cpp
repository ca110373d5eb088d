#include "voxel/world/CompanionCheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "voxel/cell/CellIndex.h"

namespace palomir {
namespace {

constexpr int H = 8;
constexpr int DOOR = 7;  // reaches one cell toward +z, turned by its facing
constexpr int TOWER = 9; // reaches one cell up
constexpr CellWord STONE = 2;

// The offsets a start-up bake gives for (0, 0, 1) and (0, 1, 0): facings turn +z onto +x.
const std::vector<int> IDS{DOOR, TOWER};
const std::array<std::vector<int>, 4> OFFSETS{{{1, 256}, {16, 256}, {-1, 256}, {-16, 256}}};

TEST(CompanionCheck, ClearsABlockWhoseSecondCellIsEmptyOnlyWhenThatCellIsInTheChunk)
{
    struct Case {
        const char* what;
        glm::ivec3 cell;
        int id;
        int facing;
        glm::ivec3 companion; // the cell its offset names inside this chunk's map
        CellWord companionWord;
        bool kept;
    };
    const Case cases[] = {
        {"generated air beside it", {3, 2, 7}, DOOR, 0, {3, 2, 8}, 0, false},
        {"edited air beside it", {3, 2, 7}, DOOR, 0, {3, 2, 8}, Cell::CHANGED_ZERO, false},
        {"a block beside it", {3, 2, 7}, DOOR, 0, {3, 2, 8}, STONE, true},
        {"facing 1 reaches +x", {3, 2, 7}, DOOR, 1, {4, 2, 7}, STONE, true},
        {"facing 1 with +x empty", {3, 2, 7}, DOOR, 1, {4, 2, 7}, 0, false},
        // Across a side the companion lies in the next chunk; the index offset alone would name
        // a cell of this one (here one that holds stone or nothing at all).
        {"across +z", {3, 2, 15}, DOOR, 0, {4, 2, 0}, 0, true},
        {"across +x", {15, 2, 7}, DOOR, 1, {0, 3, 7}, 0, true},
        {"across -z", {3, 2, 0}, DOOR, 2, {2, 2, 15}, 0, true},
        {"across -x", {0, 2, 7}, DOOR, 3, {15, 1, 7}, 0, true},
        {"above the column", {5, H - 1, 5}, TOWER, 0, {5, 0, 6}, 0, true},
        {"below a tower", {5, 3, 5}, TOWER, 2, {5, 4, 5}, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<CellWord> cells(256 * H, 0);
        const int at = CellIndex::ConvertTo1DIndex(c.cell);
        cells[static_cast<size_t>(at)] = Cell::Make(c.id, c.facing);
        cells[static_cast<size_t>(CellIndex::ConvertTo1DIndex(c.companion))] = c.companionWord;
        CompanionCheck::Run(cells, IDS, OFFSETS);
        EXPECT_EQ(cells[static_cast<size_t>(at)],
                  c.kept ? Cell::Make(c.id, c.facing) : Cell::CHANGED_ZERO)
            << c.what;
    }
}

TEST(CompanionCheck, ABlockClearedEarlierInThePassTakesALaterOneAlong)
{
    std::vector<CellWord> cells(256 * H, 0);
    const auto at = [](int x, int y, int z) {
        return static_cast<size_t>(CellIndex::ConvertTo1DIndex(x, y, z));
    };
    // The tower has nothing above it; the door beside it (facing -z) leans on the tower.
    cells[at(6, 2, 6)] = TOWER;
    cells[at(6, 2, 7)] = Cell::Make(DOOR, 2);
    cells[at(9, 2, 9)] = STONE;
    cells[at(9, 3, 9)] = Cell::PARASITE_ID; // a free object is no block of either kind
    CompanionCheck::Run(cells, IDS, OFFSETS);
    EXPECT_EQ(cells[at(6, 2, 6)], Cell::CHANGED_ZERO);
    EXPECT_EQ(cells[at(6, 2, 7)], Cell::CHANGED_ZERO);
    EXPECT_EQ(cells[at(9, 2, 9)], STONE);
    EXPECT_EQ(cells[at(9, 3, 9)], Cell::PARASITE_ID);
}

} // namespace
} // namespace palomir
