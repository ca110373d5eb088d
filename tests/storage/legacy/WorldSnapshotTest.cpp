/*
 * Checks the log of legacy cell edits: how edits gather by chunk, which bytes Bake makes of them
 * and how those bytes read back, whole or damaged. A baked log opens with a section count and the
 * section's length, followed by chunk records of key, cell count and 6-byte cells. The constructor
 * takes these plain bytes and keeps what it can read, while FromBytes takes the compressed form
 * and gives back a false result on failure. LogLines captures the messages that tell one kind of
 * damage from another.
 */
#include "storage/legacy/WorldSnapshot.h"

#include "foundation/codecs/ByteEncoder.h"
#include "tests/storage/legacy/LogLines.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

SporadicBlock Edit(int index, uint8_t id, uint8_t direction = 0)
{
    return {direction, index, id};
}

} // namespace

// The key is x * 100000 + z, which is the number that opens each baked chunk record.
TEST(WorldSnapshot, ChunkKeysAreContiguousIndexes)
{
    EXPECT_EQ(ChunkCoord(1, 0).GetContiguousIndex(), 100000);
    EXPECT_EQ(ChunkCoord(0, 599).GetContiguousIndex(), 599);
}

// The length 1C is 28, two records of 14 bytes: a 4-byte key, a 4-byte count and one 6-byte cell.
// Key 100000 stays ahead of 599 because its chunk was edited first; nothing is sorted.
TEST(WorldSnapshot, BakesCellsAsIdIndexFacingInFirstChangedOrder)
{
    WorldSnapshot log;
    log.AddBlock({1, 0}, Edit(300, 7, 2));
    log.AddBlock({0, 599}, Edit(5, 1));
    // key 100000, 1 cell: id 7, index 300, facing 2; key 599, 1 cell: id 1, index 5, facing 0.
    EXPECT_EQ(log.Bake(), test::Hex("01 1C000000"
                                    "A0860100 01000000 07 2C010000 02"
                                    "57020000 01000000 01 05000000 00"));
    EXPECT_EQ(WorldSnapshot().Bake(), test::Hex("01 00000000"));
}

// A later edit replaces id and facing in the entry already there, so three edits of cell 40 leave
// the last one and a count of 1.
TEST(WorldSnapshot, ACellChangedAgainKeepsOneEntryAndCountsOnce)
{
    WorldSnapshot log;
    log.AddBlock({2, 3}, Edit(40, 1));
    log.AddBlock({2, 3}, Edit(40, 2));
    log.AddBlock({2, 3}, Edit(40, 9, 3));
    ASSERT_EQ(log.Chunks().size(), 1u);
    EXPECT_EQ(log.Chunks()[0].second, std::vector<SporadicBlock>{Edit(40, 9, 3)});
    EXPECT_EQ(log.modified_count, 1);
    log.Reset();
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_EQ(log.modified_count, 0);
}

// Index 23039 is a chunk's last cell and 255 the largest id one byte can hold.
TEST(WorldSnapshot, ReadsBackWhatItBakes)
{
    WorldSnapshot log;
    log.AddBlock({1, 0}, Edit(300, 7, 2));
    log.AddBlock({1, 0}, Edit(3, 4));
    log.AddBlock({7, 8}, Edit(23039, 255, 1));
    const WorldSnapshot read(log.Bake());
    EXPECT_EQ(read.Chunks(), log.Chunks());
}

// Reading damaged bytes logs an error and does not throw; a null error in the table means that no
// error may be logged. In the case with too few cells the length is right, 0x22 = 34 = 14 + 8 + 2
// * 6, so only the cell count of 3 gives the damage away.
TEST(WorldSnapshot, DamagedFormsKeepTheChunksBeforeTheDamage)
{
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t chunks;
        const char* error;
    } cases[] = {
        {"no sections", test::Hex("00"), 0, nullptr},
        {"nothing", {}, 0, nullptr},
        // The second chunk declares 3 cells but holds 2.
        {"declares more cells than it holds",
         test::Hex("01 22000000 57020000 01000000 01 05000000 00"
                   "05000000 03000000 01 01000000 00 02 02000000 00"),
         1, "Data truncated. Not enough data to read record"},
        {"a key twice",
         test::Hex("01 1C000000 57020000 01000000 01 05000000 00"
                   "57020000 01000000 02 06000000 00"),
         1, "Error unbaking block data: "},
        {"a count cut off", test::Hex("01 10000000 57020000 01000000 01 05000000 00 0500"), 1,
         "Error unbaking block data: "},
        {"the section table cut off", test::Hex("02 04000000"), 0, "Error unbaking block data: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be created before the read below, since it catches only what is logged while it
        // lives.
        test::LogLines log;
        const WorldSnapshot read(c.bytes);
        EXPECT_EQ(read.Chunks().size(), c.chunks);
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

TEST(WorldSnapshot, DownloadedLogsAreCheckedBeforeReading)
{
    WorldSnapshot log;
    log.AddBlock({4, 4}, Edit(17, 3));
    const auto good = WorldSnapshot::FromBytes(ByteEncoder::Compress(log.Bake()));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Chunks(), log.Chunks());

    test::LogLines lines;
    EXPECT_FALSE(WorldSnapshot::FromBytes({}));
    EXPECT_TRUE(lines.Has(LogLevel::Error, "Failed to download snapshot data"));
    auto damaged = ByteEncoder::Compress(log.Bake());
    // Flipping the first byte makes the compressed form unreadable, which is reported with a
    // different message than empty input.
    damaged[0] ^= 0xFF;
    EXPECT_FALSE(WorldSnapshot::FromBytes(damaged));
    EXPECT_TRUE(lines.Has(LogLevel::Error, "Snapshot data is corrupted"));
}

} // namespace palomir
