/*
 * Pins down the number formats of the voxel world with exact values: the bits of a cell word, the
 * order of cells in a chunk, and the ways a chunk coordinate is derived, hashed and packed. Stored
 * worlds and lookups that rely on these layouts would misread data if one changed.
 */
#include "voxel/cell/CellWord.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/cell/ChunkCoord.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(CellWord, FreeObjectsReadAsAirAndEditedAirKeepsItsMark)
{
    struct Case {
        CellWord word;
        int id;
        int facing;
        bool empty;
    };
    // The facing sits in the top two bits: 0xC005 is facing 3 with id 5. Id 1791 reads as block 0
    // yet is not empty, so a zero BlockId() alone does not prove that a cell is air.
    const Case cases[] = {
        {0x8000, 0, 2, true},  // air written by an edit
        {0x06FF, 0, 0, false}, // id 1791: a free object
        {0x06FE, 1790, 0, false}, {0xC005, 5, 3, false}, {0x0000, 0, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cell::BlockId(c.word), c.id) << std::hex << c.word;
        EXPECT_EQ(Cell::Facing(c.word), c.facing) << std::hex << c.word;
        EXPECT_EQ(Cell::IsEmpty(c.word), c.empty) << std::hex << c.word;
    }
}

// The index is z + 16x + 256y. For 17 + 512 this gives the local cell (1, 2, 1), and chunk (2, -3)
// adds 32 to x and -48 to z.
TEST(CellIndex, IndexRunsZThenXThenY)
{
    EXPECT_EQ(CellIndex::ConvertTo3DIndex(0), glm::ivec3(0, 0, 0));
    EXPECT_EQ(CellIndex::ConvertTo3DIndex(255), glm::ivec3(15, 0, 15));
    EXPECT_EQ(CellIndex::ConvertTo3DIndex(256), glm::ivec3(0, 1, 0));
    EXPECT_EQ(CellIndex::ConvertTo1DIndex({15, 127, 15}), 32767);
    EXPECT_EQ(ChunkCoord(2, -3).Point1DTo3DGlobal(17 + 512), glm::ivec3(33, 2, -47));
}

TEST(ChunkCoord, CellsTruncateTowardZeroWhileFloatsFloorFirst)
{
    // Integer division drops the fraction, so cell -1 falls in chunk 0 and -17 in chunk -1. The
    // float -16.5 is first floored to -17 and then divided the same way.
    EXPECT_EQ(ChunkCoord(glm::ivec3(-1, 5, -17)), ChunkCoord(0, -1));
    EXPECT_EQ(ChunkCoord(-0.5f, 3.0f, 15.9f), ChunkCoord(0, 0));
    EXPECT_EQ(ChunkCoord(-16.5f, 0.0f, 32.0f), ChunkCoord(-1, 2));
}

TEST(ChunkCoord, HashKeysCollideOnlyFarApart)
{
    EXPECT_EQ(ChunkCoord(0, 0).Hash(), 216407);
    EXPECT_EQ(ChunkCoord(1, 0).Hash(), ChunkCoord(0, 97).Hash());
    EXPECT_TRUE(ChunkCoord(1, 0).HashEquals(ChunkCoord(0, 97)));
    // Equal hashes do not mean equal coordinates, so HashEquals() cannot stand in for the
    // comparison operator.
    EXPECT_NE(ChunkCoord(1, 0), ChunkCoord(0, 97));
}

TEST(ChunkCoord, StorageKeysPackXHighAndZLow)
{
    EXPECT_EQ(static_cast<uint64_t>(ChunkCoord(3, -1).LongIndex()), 0x00000003FFFFFFFFull);
    EXPECT_EQ(static_cast<uint64_t>(ChunkCoord(-1, 9).RegionCoord()), 0xFFFFFFFF00000001ull);
    // ChunkIndex() packs the other way round from LongIndex(): z is in the high half and x in the
    // low half.
    EXPECT_EQ(static_cast<uint64_t>(ChunkCoord(3, -1).ChunkIndex()), 0xFFFFFFFF00000003ull);

    const int64_t region12 = ChunkCoord(1, 2).LongIndex();
    // A region is 8 chunks wide and rounds down: (13, 20) lies in region (1, 2), while x = 16
    // belongs to 2 and x = -8 to -1.
    EXPECT_TRUE(ChunkCoord::IsIndexLongInRegion(ChunkCoord(13, 20).LongIndex(), region12));
    EXPECT_FALSE(ChunkCoord::IsIndexLongInRegion(ChunkCoord(13, 20).LongIndex(),
                                                 ChunkCoord(1, 3).LongIndex()));
    EXPECT_FALSE(ChunkCoord::IsIndexLongInRegion(ChunkCoord(16, 20).LongIndex(), region12));
    EXPECT_FALSE(ChunkCoord::IsIndexLongInRegion(ChunkCoord(-8, 16).LongIndex(), region12));

    EXPECT_EQ(ChunkCoord::FromContiguousIndex(ChunkCoord(42, 77).GetContiguousIndex()),
              ChunkCoord(42, 77));
    EXPECT_EQ(ChunkCoord::SqrDistance({0, 0}, {3, 4}), 25.0f);
}

TEST(ChunkCoord, ClampedIndexWrapsIntoATile)
{
    // Each axis wraps modulo 8, so 9 becomes 1 and -1 becomes 7, giving 57.
    EXPECT_EQ(ChunkCoord(9, -1).ToClampedIndex(8), 1 + 8 * 7);
    EXPECT_EQ(ChunkCoord(3, -1).ToString(), "3, -1");
}

} // namespace
} // namespace palomir
