/*
 * Checks the byte form of a legacy world file and the edits, merges and lookups made on a world,
 * against bytes and cell lists worked out by hand. A test either joins HEAD with the tail that
 * File adds and reads it through the fixture's Parse, or starts from an empty world and changes it
 * with OnBlockDataChanged. The worlds share the fixture's session log, and a live edit lands both
 * in the world's regions and in that log. Some tests patch HEAD at fixed offsets such as 0x27, so
 * its layout and those offsets must change together.
 */
#include "storage/legacy/WorldData.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"
#include "tests/storage/legacy/LogLines.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// Takes index, id and facing in reading order and puts them in the struct's order, which is also
// the order in the world file: Edit(300, 44, 1) is stored there as 01 2C010000 2C.
SporadicBlock Edit(int index, uint8_t id, uint8_t direction = 0)
{
    return {direction, index, id};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Copies the host's own byte order, so the result agrees with the hex texts here, lowest byte
// first, on a little-endian machine: Int(26) gives 1A 00 00 00.
std::vector<uint8_t> Int(int32_t value)
{
    std::vector<uint8_t> out(4);
    std::memcpy(out.data(), &value, 4);
    return out;
}

/// The blueprint section and rule of a world without blueprints and with the default rule.
std::vector<uint8_t> DefaultTail()
{
    const auto blueprints = ByteEncoder::ToBytes(std::vector<BlueprintProgressInfo>{});
    WorldRule rule;
    return Concat(
        {Int(static_cast<int32_t>(blueprints.size())), blueprints, Int(26), rule.ToByte()});
}

// Seed 9, biome "Default", one region (0, 0) with chunk (1, 2) holding cell 300 (id 44, facing 1)
// and no creatures, then an empty blueprint section and no rule.
const std::vector<uint8_t> HEAD = test::Hex("09000000 07000000 44656661756C74 01000000"
                                            "00000000 00000000 01000000"
                                            "01000000 02000000 0B000000 00 01000000 01 2C010000 2C"
                                            "04000000 00000000");

// Without a rule the bytes stop right after the blueprint section. With one, a length of 26 and a
// rule with time mode 2 follow; 2 differs from the default 0, so a rule taken from the file can be
// told from the fallback.
std::vector<uint8_t> File(const std::vector<uint8_t>& head, bool withRule = false)
{
    const auto blueprints = ByteEncoder::ToBytes(std::vector<BlueprintProgressInfo>{});
    auto file = Concat({head, Int(static_cast<int32_t>(blueprints.size())), blueprints});
    if (withRule) {
        WorldRule rule;
        rule.SetTimeMode(2);
        file = Concat({file, Int(26), rule.ToByte()});
    }
    return file;
}

class WorldDataTest : public ::testing::Test {
protected:
    // The folder is set through a static call and so outlives a single test; setting it here gives
    // each test its own temporary folder before its body runs.
    void SetUp() override { DataFolder::SetPath(folder.String()); }

    std::unique_ptr<WorldData> Parse(std::span<const uint8_t> bytes)
    {
        return WorldData::Parse(5, bytes, session);
    }

    TempFolder folder{"legacy"};
    std::shared_ptr<WorldSnapshot> session = std::make_shared<WorldSnapshot>();
};

} // namespace

// The chunk's block data is 0B = 11 bytes long: a type byte, a 4-byte count and one 6-byte cell.
TEST_F(WorldDataTest, WritesTheWholeWorldFileByteForByte)
{
    WorldData world(5, 7, "Land", session);
    world.OnBlockDataChanged({1, 2}, Edit(300, 44, 1), 0);
    const auto expected = Concat({test::Hex("07000000 04000000 4C616E64 01000000"
                                            "00000000 00000000 01000000"
                                            "01000000 02000000 0B000000 00 01000000 01 2C010000 2C"
                                            "04000000 00000000"),
                                  DefaultTail()});
    EXPECT_EQ(world.GetBakedData(false), expected);
    // The edit went into the session's log too.
    ASSERT_EQ(session->Chunks().size(), 1u);
    // The session log keys a chunk by x * 100000 + z, so chunk (1, 2) becomes 100002.
    EXPECT_EQ(session->Chunks()[0].first, 100002);
}

TEST_F(WorldDataTest, ReadsDefaultAsLandAndAFileWithoutRuleGetsTheDefault)
{
    auto world = Parse(File(HEAD));
    ASSERT_TRUE(world);
    EXPECT_EQ(world->seed, 9);
    EXPECT_EQ(world->biomeName, "Land");
    EXPECT_EQ(world->worldRule.TimeMode(), 0);
    ASSERT_EQ(world->Regions().size(), 1u);
    ASSERT_EQ(world->Regions()[0].chunkData.size(), 1u);
    EXPECT_EQ(world->Regions()[0].chunkData[0].second.sporadicBlocks,
              std::vector<SporadicBlock>{Edit(300, 44, 1)});
    // Written back as "Land".
    const auto baked = world->GetBakedData(false);
    // The name follows the 4-byte seed, so its length and its four letters fill bytes 4 to 11.
    EXPECT_EQ(std::vector<uint8_t>(baked.begin() + 4, baked.begin() + 12),
              test::Hex("04000000 4C616E64"));

    auto ruled = Parse(File(HEAD, true));
    ASSERT_TRUE(ruled);
    EXPECT_EQ(ruled->worldRule.TimeMode(), 2);
}

// Cells 50 and 10 are edited twice and 30 gets a new id at the end, going from 31 to 99. The list
// comes out sorted by index, whatever order the edits came in.
TEST_F(WorldDataTest, LiveEditsKeepOneEntryAnIndexInOrder)
{
    WorldData world(5, 1, "Land", session);
    for (const int index : {50, 10, 30, 10, 50}) {
        world.OnBlockDataChanged({0, 0}, Edit(index, static_cast<uint8_t>(index + 1)), 0);
    }
    world.OnBlockDataChanged({0, 0}, Edit(30, 99), 0);
    const auto& cells = world.Regions()[0].chunkData[0].second.sporadicBlocks;
    EXPECT_EQ(cells, (std::vector<SporadicBlock>{Edit(10, 11), Edit(30, 99), Edit(50, 51)}));
    // Six edits touched three different cells; the counter follows cells, not edits.
    EXPECT_EQ(session->modified_count, 3);
}

TEST_F(WorldDataTest, FillsOnlyCellsInsideTheChunkAndDropsOthersWhenWriting)
{
    auto head = HEAD;
    // A second cell at index 23040, one past the last: the chunk's block data grows by 6.
    head[0x27] = 0x11;
    // The cell count sits right after the type byte at 0x2B. The added cell goes in at 0x36, just
    // behind the first cell's six bytes, and reads as facing 0, index 0x5A00 = 23040, id 5.
    head[0x2C] = 0x02;
    head.insert(head.begin() + 0x36, {0x00, 0x00, 0x5A, 0x00, 0x00, 0x05});
    auto world = Parse(File(head));
    ASSERT_TRUE(world);
    // Ten words longer than a chunk, so a stray write at index 23040 would land inside the vector
    // and show up as a changed value.
    std::vector<CellWord> map(SporadicBlock::CELLS_PER_CHUNK + 10, 1);
    bool done = false;
    world->FillChangedData({1, 2}, map, [&] { done = true; });
    EXPECT_TRUE(done);
    // The id fills the low bits and the facing starts at bit 14: 44 + 16384 = 16428.
    EXPECT_EQ(map[300], 44 | (1 << 14));
    EXPECT_EQ(map[SporadicBlock::CELLS_PER_CHUNK], 1);
    // Called for its side effect: writing also removes the out-of-range cell from the world's own
    // list, which goes from two entries to one.
    world->GetBakedData(false);
    EXPECT_EQ(world->Regions()[0].chunkData[0].second.sporadicBlocks.size(), 1u);
}

// Each type 1 entry is 12 bytes, a 4-byte length and that many bytes more, so the two take 19 and
// 16. A reader off by a single byte would miss the cell section behind them.
TEST_F(WorldDataTest, SkipsUnknownSectionsOfAChunksBlockData)
{
    // Type 1 with two entries whose length fields are 3 and 0 (4 + 19 + 16 bytes), then a
    // stray type byte 7, then the cells.
    const auto skipped =
        Concat({test::Hex("01 02000000"), std::vector<uint8_t>(12, 0xAA), Int(3),
                test::Hex("BBBBBB"), std::vector<uint8_t>(12, 0xCC), Int(0), test::Hex("07")});
    ChunkData chunk;
    ASSERT_TRUE(chunk.ReadBlockData(Concat({skipped, test::Hex("00 01000000 02 10000000 05")})));
    EXPECT_EQ(chunk.sporadicBlocks, std::vector<SporadicBlock>{Edit(16, 5, 2)});
}

// Traced by cell: 5 becomes 1 and then 3, while 300 is 44 in the file, then 2, then 4. The order
// of the array decides, so the log meant to win must stand last. Chunk (3, 3) is not in the file
// and is added by the merge.
TEST_F(WorldDataTest, LaterLogsWinCellByCellAndTheSessionLogLast)
{
    auto world = Parse(File(HEAD));
    ASSERT_TRUE(world);
    WorldSnapshot first;
    first.AddBlock({1, 2}, Edit(5, 1));
    first.AddBlock({1, 2}, Edit(300, 2));
    WorldSnapshot second;
    second.AddBlock({1, 2}, Edit(5, 3));
    WorldSnapshot device;
    device.AddBlock({1, 2}, Edit(300, 4));
    device.AddBlock({3, 3}, Edit(1, 6));
    const WorldSnapshot* logs[] = {&first, &second, &device};
    world->MergeSnapshot(logs);
    EXPECT_EQ(world->FindChunkData({1, 2}).first->sporadicBlocks,
              (std::vector<SporadicBlock>{Edit(5, 3), Edit(300, 4)}));
    EXPECT_EQ(world->FindChunkData({3, 3}).first->sporadicBlocks,
              std::vector<SporadicBlock>{Edit(1, 6)});
}

TEST_F(WorldDataTest, LookingUpAChunkAddsAnEmptyEntryThatIsWritten)
{
    WorldData world(5, 1, "Land", session);
    const size_t before = world.GetBakedData(false).size();
    // The 12 bytes are the region's x, z and chunk count. The 25 are the chunk's x, z and
    // block-data length (12), a type byte with a zero count (5) and the two integers that also
    // close HEAD (8).
    world.FindChunkData({40, -3});
    // A new region (12 bytes) holding one empty chunk record (25 bytes).
    EXPECT_EQ(world.GetBakedData(false).size(), before + 12 + 25);
    EXPECT_EQ(world.Regions()[0].x, 1);
    // Chunk z = -3 falls into region 0, so the division rounds toward zero; rounding down would
    // give -1.
    EXPECT_EQ(world.Regions()[0].z, 0);
}

// Chunk (0, 0) holds nothing but left-out ids and still gets an entry, with count 0. Chunk (1, 0)
// was edited later but comes first with its count of 2; its id 16 is the first one past the gap.
TEST_F(WorldDataTest, HeatMapLeavesOutIds13To15)
{
    WorldData world(5, 1, "Land", session);
    for (const int id : {13, 14, 15}) {
        world.OnBlockDataChanged({0, 0}, Edit(id, static_cast<uint8_t>(id)), 0);
    }
    world.OnBlockDataChanged({1, 0}, Edit(1, 1), 0);
    world.OnBlockDataChanged({1, 0}, Edit(2, 16), 0);
    const auto heat = world.GennerateHeatMap();
    ASSERT_EQ(heat.size(), 2u);
    EXPECT_EQ(heat[0].coord, ChunkCoord(1, 0));
    EXPECT_EQ(heat[0].count, 2);
    EXPECT_EQ(heat[1].count, 0);
}

// A refused call must throw before it touches anything, which is why the regions and the session
// log are both checked to be empty afterwards.
TEST_F(WorldDataTest, RefusesWhatTheFormatCannotKeep)
{
    WorldData world(5, 1, "Land", session);
    const uint8_t bytes[] = {1, 2};
    EXPECT_THROW(world.OnMetaDataChanged({0, 0}, 3, bytes), NotImplementedError);
    EXPECT_THROW(world.OnBlockDataChanged({0, 0}, 3, CellWord{4}), NotImplementedError);
    EXPECT_THROW(world.Push({}), NotImplementedError);
    EXPECT_TRUE(world.Regions().empty());
    EXPECT_TRUE(session->IsEmpty());
}

// Tries every cut from no bytes to one short of the whole file. Until the regions are complete no
// world comes back; from there on the region is kept, even if the blueprint or rule section is
// cut.
TEST_F(WorldDataTest, ADamagedOrCutFileIsRefusedWithAWarningNeverReadPast)
{
    const auto file = File(HEAD, true);
    const size_t regionsEnd = HEAD.size();
    for (size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        test::LogLines log;
        const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(length));
        auto world = Parse(cut);
        if (length < regionsEnd) {
            EXPECT_FALSE(world);
        } else {
            ASSERT_TRUE(world);
            EXPECT_EQ(world->Regions().size(), 1u);
        }
        // A message is required just for the cut that ends exactly behind the regions, where the
        // blueprint section is absent altogether.
        EXPECT_GE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error),
                  length == regionsEnd ? 1 : 0);
    }
    // A length that points past the end.
    auto lying = HEAD;
    // The block data now claims 127 bytes in place of 11.
    lying[0x27] = 0x7F;
    EXPECT_FALSE(Parse(File(lying)));
}

// The flag decides whose rule survives: with true the world keeps its time mode 3, with false it
// takes the file's 2. The seed comes from the file even when the flag is true, going from 1 to 9.
TEST_F(WorldDataTest, RebakeKeepsTheOwnersBlueprintsAndRule)
{
    WorldData world(5, 1, "Land", session);
    world.worldRule.SetTimeMode(3);
    ASSERT_TRUE(world.Rebake(File(HEAD, true), true));
    EXPECT_EQ(world.seed, 9);
    EXPECT_EQ(world.worldRule.TimeMode(), 3);
    EXPECT_EQ(world.Regions().size(), 1u);
    ASSERT_TRUE(world.Rebake(File(HEAD, true), false));
    EXPECT_EQ(world.worldRule.TimeMode(), 2);
    // A failed read returns false and must leave the earlier region in place, so old content may
    // not be cleared before the new bytes have proved readable.
    EXPECT_FALSE(world.Rebake(test::Hex("01"), false));
    EXPECT_EQ(world.Regions().size(), 1u);
}

} // namespace palomir
