#include "storage/snapshot/NeoSnapshot.h"
#include "platform/Files.h"
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionKey.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;

int64_t Key(int x, int z)
{
    return RegionKey::Pack(x, z);
}

} // namespace

TEST(NeoSnapshot, AirIsStoredAsChangedZeroAndOnlyChangedWordsAreLaidOver)
{
    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(3, 4), 5, 0);
    const std::vector<int> indexes{7, 9};
    const std::vector<CellWord> words{12, 0};
    snapshot.OnBlockChanged(Key(3, 4), indexes, words);

    std::vector<CellWord> map(CELLS, 1);
    snapshot.FillTo(map, Key(3, 4));
    EXPECT_EQ(map[5], 0x8000);
    EXPECT_EQ(map[7], 12);
    EXPECT_EQ(map[9], 0x8000);
    EXPECT_EQ(map[6], 1);

    std::vector<CellWord> other(CELLS, 1);
    snapshot.FillTo(other, Key(4, 3));
    EXPECT_EQ(other, std::vector<CellWord>(CELLS, 1));
}

TEST(NeoSnapshot, CommitBytesCarryEachChunkUpToItsLastChange)
{
    EXPECT_EQ(NeoSnapshot(CELLS).GenCommitBytes(),
              test::Hex("00 04000000 00000000 01 04000000 00000000"));

    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(1, 2), 0, 0x0203);
    // chunk key: z = 2 low, x = 1 high; n = 1; one word.
    EXPECT_EQ(snapshot.GenCommitBytes(), test::Hex("00 10000000 01000000 0200000001000000 0100 0302"
                                                   "01 04000000 00000000"));
}

TEST(NeoSnapshot, OutdatedChangesGoOnlyWhenTheServerIsNewer)
{
    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(9, 3), 1, 5);  // region (1, 0)
    snapshot.OnBlockChanged(Key(8, 3), 1, 5);  // region (1, 0)
    snapshot.OnBlockChanged(Key(7, 3), 1, 5);  // region (0, 0)
    snapshot.OnBlockChanged(Key(-1, 0), 1, 5); // region (-1, 0)
    snapshot.MarkTimeToCurrent(1000);

    snapshot.RemoveOutdatedBlockChanges(Key(1, 0), 1000);
    EXPECT_NE(snapshot.GetChunk(Key(9, 3)), nullptr);
    snapshot.RemoveOutdatedBlockChanges(Key(1, 0), 1001);
    EXPECT_EQ(snapshot.GetChunk(Key(9, 3)), nullptr);
    EXPECT_EQ(snapshot.GetChunk(Key(8, 3)), nullptr);
    EXPECT_NE(snapshot.GetChunk(Key(7, 3)), nullptr);
    snapshot.RemoveOutdatedBlockChanges(Key(-1, 0), 2000);
    EXPECT_EQ(snapshot.GetChunk(Key(-1, 0)), nullptr);
}

TEST(NeoSnapshot, MergeKeepsTheOlderStampAndTakesTheNewerWords)
{
    NeoSnapshot outdated(CELLS);
    outdated.OnBlockChanged(Key(0, 0), 1, 5);
    outdated.OnBlockChanged(Key(0, 0), 2, 6);
    outdated.OnMetaDataChanged(Key(0, 0), 1, test::BytesOf("old"));
    outdated.MarkTimeToCurrent(100);

    NeoSnapshot pushed(CELLS);
    pushed.OnBlockChanged(Key(0, 0), 2, 7);
    pushed.OnBlockChanged(Key(1, 0), 3, 8);
    pushed.OnMetaDataChanged(Key(0, 0), 1, test::BytesOf("new"));
    pushed.OnMetaDataChanged(Key(0, 0), 2, test::BytesOf("two"));
    pushed.MarkTimeToCurrent(200);

    outdated.MergeFrom(pushed);
    const auto* chunk = outdated.GetChunk(Key(0, 0));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->time, 100);
    EXPECT_EQ(chunk->words[1], 5);
    EXPECT_EQ(chunk->words[2], 7);
    ASSERT_NE(outdated.GetChunk(Key(1, 0)), nullptr);
    EXPECT_EQ(outdated.GetChunk(Key(1, 0))->time, 200);

    const auto* region = outdated.GetOrNull(Key(0, 0));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->time, 100);
    const auto* cells = region->GetChunkMetaData(Key(0, 0));
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->size(), 2u);
    EXPECT_EQ((*cells)[0].data, test::BytesOf("new"));
    EXPECT_EQ((*cells)[1].data, test::BytesOf("two"));
}

TEST(NeoSnapshot, MetadataTooLargeForOneRecordIsSplitUnderTheSameRegionKey)
{
    NeoSnapshot snapshot(CELLS);
    const std::vector<uint8_t> big(NeoSnapshot::MAX_META_BYTES, 0x5a);
    // Each largest value fills a record of its own; the small one needs a fourth.
    snapshot.OnMetaDataChanged(Key(0, 0), 1, big);
    snapshot.OnMetaDataChanged(Key(1, 0), 2, big);
    snapshot.OnMetaDataChanged(Key(1, 0), 3, big);
    snapshot.OnMetaDataChanged(Key(1, 0), 4, test::BytesOf("sign"));
    EXPECT_FALSE(snapshot.OnMetaDataChanged(Key(1, 0), 5,
                                            std::vector<uint8_t>(NeoSnapshot::MAX_META_BYTES + 1)));

    const auto commit = CommitFormat::Read(snapshot.GenCommitBytes(), CELLS);
    ASSERT_TRUE(commit.has_value());
    ASSERT_EQ(commit->regions.size(), 4u);
    std::vector<std::pair<int64_t, uint16_t>> cells;
    for (const auto& region : commit->regions) {
        EXPECT_EQ(region.regionKey, Key(0, 0));
        for (const auto& chunk : region.chunks) {
            for (const auto& cell : chunk.cells) {
                cells.emplace_back(chunk.chunkKey, cell.index);
                EXPECT_EQ(cell.data.size(), cell.index == 4 ? 4u : big.size());
            }
        }
    }
    const std::vector<std::pair<int64_t, uint16_t>> expected{
        {Key(0, 0), 1}, {Key(1, 0), 2}, {Key(1, 0), 3}, {Key(1, 0), 4}};
    EXPECT_EQ(cells, expected);
}

TEST(NeoSnapshot, TheDeviceFileReadsBackAndADamagedOneReadsAsEmpty)
{
    TempFolder folder;
    const std::string path = (folder / "7.ss").string();
    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(-2, 5), CELLS - 1, 9);
    snapshot.OnMetaDataChanged(Key(-2, 5), 3, {});
    snapshot.OnMetaDataChanged(Key(-2, 5), 4, test::BytesOf("text"));
    snapshot.MarkTimeToCurrent(77);
    snapshot.SaveLocal(path);

    const auto read = NeoSnapshot::LoadLocal(path, CELLS);
    ASSERT_NE(read.GetChunk(Key(-2, 5)), nullptr);
    EXPECT_EQ(read.GetChunk(Key(-2, 5))->words, snapshot.GetChunk(Key(-2, 5))->words);
    EXPECT_EQ(read.GetChunk(Key(-2, 5))->time, 77);
    const auto* region = read.GetOrNull(RegionKey::RegionOfChunk(Key(-2, 5)));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->time, 77);
    ASSERT_EQ(region->GetChunkMetaData(Key(-2, 5))->size(), 2u);
    EXPECT_EQ(region->GetChunkMetaData(Key(-2, 5))->at(1).data, test::BytesOf("text"));

    // A file from a taller world holds words past this world's chunks.
    EXPECT_TRUE(NeoSnapshot::LoadLocal(path, 90 * 256).IsEmpty());
    EXPECT_TRUE(NeoSnapshot::LoadLocal((folder / "missing.ss").string(), CELLS).IsEmpty());

    auto bytes = *Files::Read(path);
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    Files::Write(path, cut);
    EXPECT_TRUE(NeoSnapshot::LoadLocal(path, CELLS).IsEmpty());
    bytes[0] ^= 0xff;
    Files::Write(path, bytes);
    EXPECT_TRUE(NeoSnapshot::LoadLocal(path, CELLS).IsEmpty());
}

TEST(NeoSnapshot, ASaveFailingAtAnyOperationLeavesTheOldFileOrTheNewOneWhole)
{
    TempFolder folder;
    const std::string path = (folder / "1.ss").string();
    NeoSnapshot before(CELLS);
    before.OnBlockChanged(Key(0, 0), 1, 1);
    NeoSnapshot after = before;
    after.OnBlockChanged(Key(0, 1), 2, 2);

    Files::ResetOperationCount();
    after.SaveLocal(path);
    const int operations = Files::OperationCount();
    ASSERT_GT(operations, 0);
    for (int failAt = 1; failAt <= operations; ++failAt) {
        before.SaveLocal(path);
        Files::FailAtOperation(failAt);
        try {
            after.SaveLocal(path);
        } catch (const FileError&) {
        }
        Files::FailAtOperation(0);
        const auto read = NeoSnapshot::LoadLocal(path, CELLS);
        const bool isOld = read.GetChunk(Key(0, 1)) == nullptr;
        EXPECT_NE(read.GetChunk(Key(0, 0)), nullptr) << "failing operation " << failAt;
        if (!isOld) {
            EXPECT_EQ(read.GetChunk(Key(0, 1))->words[2], 2) << "failing operation " << failAt;
        }
    }
}

} // namespace palomir
