/*
 * Checks the byte formats that carry world edits: a commit of changed chunks and cell data, and
 * the region files that hold such changes. RegionKey ties them together by turning a chunk key
 * into a region and a slot within it. The readers return no value for damaged bytes, so the tests
 * write, damage and read back.
 */
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionKey.h"
#include "storage/format/RegionMetaFile.h"

#include <gtest/gtest.h>

namespace palomir {

namespace {

constexpr int CELLS_128 = 128 * 256;

} // namespace

TEST(CommitFormat, AnEmptyCommitIsEighteenBytes)
{
    // Two nine-byte halves that differ only in their first byte, 0 and 1: both lists are written
    // even when they are empty.
    const std::vector<uint8_t> expected = {0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CommitFormat::Write({}), expected);
    const auto read = CommitFormat::Read(expected, CELLS_128);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->chunks.empty());
    EXPECT_TRUE(read->regions.empty());
}

TEST(CommitFormat, ACommitReadsBackAsWritten)
{
    Commit commit;
    commit.chunks.push_back({RegionKey::Pack(-1, 3), {0, 5, 0x8000}});
    commit.chunks.push_back({RegionKey::Pack(2, 2), {}});
    commit.regions.push_back(
        {RegionKey::Pack(-1, 0), {{RegionKey::Pack(-1, 3), {{7, {1, 2}}, {8, {}}}}}});
    const auto bytes = CommitFormat::Write(commit);
    const auto read = CommitFormat::Read(bytes, CELLS_128);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->chunks.size(), 2u);
    EXPECT_EQ(read->chunks[0].chunkKey, RegionKey::Pack(-1, 3));
    EXPECT_EQ(read->chunks[0].words, (std::vector<uint16_t>{0, 5, 0x8000}));
    EXPECT_TRUE(read->chunks[1].words.empty());
    ASSERT_EQ(read->regions.size(), 1u);
    const auto& cells = read->regions[0].chunks[0].cells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].data, (std::vector<uint8_t>{1, 2}));
    // Empty data has to survive the trip, because RegionMetaFile takes an empty cell as an order
    // to remove it.
    EXPECT_TRUE(cells[1].data.empty());
}

TEST(CommitFormat, EveryCutOrOverlongCommitIsRefused)
{
    Commit commit;
    commit.chunks.push_back({0, {1, 2, 3}});
    commit.regions.push_back({0, {{0, {{4, {9}}}}}});
    const auto bytes = CommitFormat::Write(commit);
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(CommitFormat::Read(std::span(bytes).first(length), CELLS_128)) << length;
    }
    // A commit must use up its input to the last byte; one extra zero is enough to refuse it.
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(CommitFormat::Read(longer, CELLS_128));
    // More words, or a metadata index, than a chunk of this height holds.
    EXPECT_FALSE(CommitFormat::Read(bytes, 3 - 1));
    // The three words fit in four cells, but the valid indexes are then 0 to 3 and the commit
    // holds metadata at index 4.
    EXPECT_FALSE(CommitFormat::Read(bytes, 4));
}

TEST(RegionKey, ChunksFindTheirRegionAndSlot)
{
    EXPECT_EQ(RegionKey::RegionOfChunk(RegionKey::Pack(9, 3)), RegionKey::Pack(1, 0));
    EXPECT_EQ(RegionKey::RegionOfChunk(RegionKey::Pack(7, 3)), RegionKey::Pack(0, 0));
    // The division by 8 rounds down, so chunk -1 is in region -1. Plain C++ integer division would
    // give 0.
    EXPECT_EQ(RegionKey::RegionOfChunk(RegionKey::Pack(-1, 0)), RegionKey::Pack(-1, 0));
    // Chunk (9, 17) sits at (1, 1) inside its 8 by 8 region, and 1 * 8 + 1 is slot 9. Going back,
    // region (1, 2) gives 1 * 8 + 1 = 9 and 2 * 8 + 1 = 17.
    EXPECT_EQ(RegionKey::SlotOfChunk(RegionKey::Pack(9, 17)), 9);
    EXPECT_EQ(RegionKey::ChunkInSlot(RegionKey::Pack(1, 2), 9), RegionKey::Pack(9, 17));
}

TEST(RegionBlockFile, StoresEachChunkUpToItsLastChangeAndCapsAFullOne)
{
    RegionBlockFile file;
    file.time = 1234;
    file.Apply(0, std::vector<uint16_t>{7, 0, 0});
    // A full chunk is 32768 words or 65536 bytes, one more than a two-byte length can state. It is
    // cut to 32767 words, so its last word is not kept.
    file.Apply(5, std::vector<uint16_t>(CELLS_128, 1));
    const auto bytes = file.Write();
    // Header, slot 0 with one word, four empty slots, slot 5 cut at 65534 bytes, the rest empty.
    EXPECT_EQ(bytes.size(), 12u + (2 + 2) + 4 * 2 + (2 + 65534) + 58 * 2);
    // Slot 0's length counts bytes: the trailing zeros were dropped and one word is left.
    EXPECT_EQ(bytes[12], 2);
    EXPECT_EQ(bytes[14], 7);
    const auto read = RegionBlockFile::Read(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->time, 1234);
    EXPECT_EQ(read->chunks[5].size(), 32767u);
    auto cut = bytes;
    cut.pop_back();
    EXPECT_FALSE(RegionBlockFile::Read(cut));
}

TEST(RegionMetaFile, MergesPerCellAndDropsEmptiedCells)
{
    RegionMetaFile file;
    file.Apply({RegionKey::Pack(1, 1), {{3, {1}}, {4, {2}}}});
    // Cell 3 is emptied and goes; cell 4 has its bytes replaced, not appended to.
    file.Apply({RegionKey::Pack(1, 1), {{3, {}}, {4, {5, 6}}}});
    // A chunk whose one cell is empty leaves no entry when the file is read back.
    file.Apply({RegionKey::Pack(2, 1), {{9, {}}}});
    const auto read = RegionMetaFile::Read(file.Write());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->chunks.size(), 1u);
    ASSERT_EQ(read->chunks[0].cells.size(), 1u);
    EXPECT_EQ(read->chunks[0].cells[0].index, 4);
    EXPECT_EQ(read->chunks[0].cells[0].data, (std::vector<uint8_t>{5, 6}));
}

} // namespace palomir
