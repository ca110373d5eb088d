/*
 * Checks how a region world lays its layers over a generated chunk: server region files at the
 * bottom, the outdated snapshot above them, pending edits on top. The tests write snapshots to a
 * temporary folder, construct the world, hand it region bytes directly and read chunks back
 * through callbacks that must run before the call returns. A stored word of 0 means no change,
 * which is why a dug cell shows up as 0x8000.
 */
#include "platform/Files.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionKey.h"
#include "storage/format/RegionMetaFile.h"
#include "storage/world/NeoWorldData.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;

/// A region world whose snapshots are written to the test's folder before it opens.
class RegionFill : public ::testing::Test {
protected:
    std::shared_ptr<NeoWorldData> Open()
    {
        // World id 3 names the files that are read, 3.ss for pending and 3_outdate.ss for outdated
        // edits, so snapshots have to be saved before this call.
        return std::make_shared<NeoWorldData>(3, 1, "Land", CELLS, folder.String() + "/");
    }
    void SaveSnapshot(const std::string& name, const NeoSnapshot& snapshot)
    {
        snapshot.SaveLocal(folder.String() + "/" + name);
    }
    static std::vector<CellWord> Build(NeoWorldData& world, ChunkCoord coord, size_t cells = CELLS)
    {
        // The cells start as 1, as if generated, so a 1 left afterwards means that no layer
        // touched the cell. Nothing here waits: done must have run exactly once by the time
        // FillChangedData returns.
        std::vector<CellWord> map(cells, 1);
        int done = 0;
        world.FillChangedData(coord, map, [&] { ++done; });
        EXPECT_EQ(done, 1);
        return map;
    }

    /// The chunk's metadata as text per cell index.
    static std::map<int, std::string> Meta(NeoWorldData& world, ChunkCoord coord)
    {
        std::map<int, std::string> cells;
        int calls = 0;
        world.GetMetaData(coord, [&](const std::shared_ptr<std::vector<CellMeta>>& list) {
            ++calls;
            for (const auto& cell : *list) {
                cells[cell.index] = std::string(cell.data.begin(), cell.data.end());
            }
        });
        EXPECT_EQ(calls, 1);
        return cells;
    }
    void SaveMetaSnapshots()
    {
        // Cell 1 of chunk (0, 0) is in both snapshots, cell 2 in the outdated one alone, and chunk
        // (1, 0) has just an outdated entry, so a result tells which layer it came from.
        NeoSnapshot outdated(CELLS);
        outdated.OnMetaDataChanged(ChunkCoord(0, 0).LongIndex(), 1, test::BytesOf("outdated"));
        outdated.OnMetaDataChanged(ChunkCoord(0, 0).LongIndex(), 2, test::BytesOf("outdated"));
        outdated.OnMetaDataChanged(ChunkCoord(1, 0).LongIndex(), 7, test::BytesOf("seven"));
        // Server times are compared with this stamp: 900 leaves the outdated entries in place,
        // 2000 drops them.
        outdated.MarkTimeToCurrent(1000);
        SaveSnapshot("3_outdate.ss", outdated);
        NeoSnapshot pending(CELLS);
        pending.OnMetaDataChanged(ChunkCoord(0, 0).LongIndex(), 1, test::BytesOf("pending"));
        SaveSnapshot("3.ss", pending);
    }

    TempFolder folder;
};

} // namespace

TEST_F(RegionFill, ServerWordsFillTheChunksSlotAndOnlyAsFarAsTheyGo)
{
    RegionBlockFile file;
    file.time = 5;
    // A region spans 8 by 8 chunks, and the slot is x + 8 * z inside it. 9 = 8 + 1 and 17 = 2 * 8
    // + 1, so the region is (1, 2) and the slot 1 + 8 * 1 = 9.
    file.chunks[9] = {7, 0, 8};  // chunk (9, 17): region (1, 2), slot 9
    file.chunks[10] = {4, 4, 4}; // its neighbour (10, 17)
    auto world = Open();
    world->OnRegionData(RegionKey::Pack(1, 2), file.Write());

    const auto map = Build(*world, {9, 17});
    EXPECT_EQ(map[0], 7);
    EXPECT_EQ(map[1], 1) << "a server word of 0 keeps the generated cell";
    EXPECT_EQ(map[2], 8);
    EXPECT_EQ(map[3], 1);
    EXPECT_EQ(Build(*world, {10, 17})[2], 4);
    EXPECT_EQ(Build(*world, {11, 17})[0], 1);

    // Words beyond a short chunk's cells are not written past its end.
    file.chunks[0] = std::vector<uint16_t>(CELLS, 6);
    // The key passed along decides the region, so slot 0 is chunk (0, 0) here.
    world->OnRegionData(RegionKey::Pack(0, 0), file.Write());
    EXPECT_EQ(Build(*world, {0, 0}, 100), std::vector<CellWord>(100, 6));
}

TEST_F(RegionFill, PendingEditsWinOverOutdatedOnesWhichWinOverTheServerUntilItIsNewer)
{
    NeoSnapshot outdated(CELLS);
    outdated.OnBlockChanged(ChunkCoord(0, 0).LongIndex(), 1, 20);
    outdated.OnBlockChanged(ChunkCoord(1, 0).LongIndex(), 1, 20);
    outdated.MarkTimeToCurrent(1000);
    SaveSnapshot("3_outdate.ss", outdated);
    NeoSnapshot pending(CELLS);
    // Setting block 0 is recorded as 0x8000. A plain 0 would read as no edit, and the server's 5
    // would show through.
    pending.OnBlockChanged(ChunkCoord(0, 0).LongIndex(), 0, 0);
    SaveSnapshot("3.ss", pending);

    RegionBlockFile same;
    // Equal to the outdated stamp on purpose: server data must be strictly newer to win.
    same.time = 1000;
    same.chunks[0] = {5, 5};
    same.chunks[1] = {5, 5};
    auto world = Open();
    world->OnRegionData(RegionKey::Pack(0, 0), same.Write());
    auto map = Build(*world, {0, 0});
    EXPECT_EQ(map[0], 0x8000);
    EXPECT_EQ(map[1], 20);

    RegionBlockFile newer = same;
    newer.time = 2000;
    world = Open();
    world->OnRegionData(RegionKey::Pack(0, 0), newer.Write());
    // At 2000 against 1000 the outdated 20 gives way to the server's 5, and the entry is removed
    // from the snapshot, not just passed over.
    EXPECT_EQ(Build(*world, {1, 0})[1], 5);
    EXPECT_EQ(world->Outdated().GetChunk(ChunkCoord(1, 0).LongIndex()), nullptr);
}

TEST_F(RegionFill, DamagedRegionDataIsReadOnlyAsFarAsItHolds)
{
    RegionBlockFile file;
    file.chunks[0] = {9, 9};
    auto bytes = file.Write();
    bytes.resize(bytes.size() - 1); // the last slot's entry is cut short
    auto world = Open();
    world->OnRegionData(RegionKey::Pack(0, 0), bytes);
    EXPECT_EQ(Build(*world, {0, 0})[1], 9);
    // Chunk (7, 7) is slot 7 + 8 * 7 = 63, the last one. Its cut entry leaves the generated cells,
    // while slot 0 before it was still read.
    EXPECT_EQ(Build(*world, {7, 7})[0], 1);

    // Too short to hold any chunk, yet the region counts as delivered: Build still gets its done
    // at once.
    world->OnRegionData(RegionKey::Pack(1, 1), std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(Build(*world, {8, 8})[0], 1);
}

TEST_F(RegionFill, PendingMetadataWinsOverOutdatedWhichWinsOverTheServers)
{
    SaveMetaSnapshots();
    RegionMetaFile server;
    server.time = 900; // older than the outdated entries, which stay
    server.chunks = {{ChunkCoord(0, 0).LongIndex(),
                      {{1, test::BytesOf("server")},
                       {2, test::BytesOf("server")},
                       {3, test::BytesOf("server")}}}};
    auto world = Open();
    world->OnRegionMetaData(0, server.Write());
    const std::map<int, std::string> expected{{1, "pending"}, {2, "outdated"}, {3, "server"}};
    EXPECT_EQ(Meta(*world, {0, 0}), expected);
    EXPECT_EQ(Meta(*world, {1, 0}), (std::map<int, std::string>{{7, "seven"}}));
    // A fetched region's chunk without a record gets an empty list at once.
    EXPECT_TRUE(Meta(*world, {2, 0}).empty());

    // Newer server metadata drops the outdated entry of the region.
    server.time = 2000;
    auto newer = Open();
    newer->OnRegionMetaData(0, server.Write());
    const std::map<int, std::string> overServer{{1, "pending"}, {2, "server"}, {3, "server"}};
    EXPECT_EQ(Meta(*newer, {0, 0}), overServer);
    // The drop covers the whole region, not just the chunks the server names: (1, 0) has no record
    // in the newer file and still loses "seven".
    EXPECT_TRUE(Meta(*newer, {1, 0}).empty());
}

TEST_F(RegionFill, WithoutServerMetadataTheSnapshotsMetadataIsLaidOverEachChunk)
{
    SaveMetaSnapshots();
    auto world = Open(); // no manifest: the region has no metadata file
    EXPECT_EQ(Meta(*world, {0, 0}), (std::map<int, std::string>{{1, "pending"}, {2, "outdated"}}));
    EXPECT_EQ(Meta(*world, {1, 0}), (std::map<int, std::string>{{7, "seven"}}));
    // The list handed out is shared: a later change shows in it.
    std::shared_ptr<std::vector<CellMeta>> list;
    world->GetMetaData({0, 0}, [&](const auto& l) { list = l; });
    world->OnMetaDataChanged({0, 0}, 9, test::BytesOf("sign"));
    ASSERT_NE(list, nullptr);
    // Three entries: the pending cell 1, the outdated cell 2 and the new cell 9, which is appended
    // at the end.
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(list->back().data, test::BytesOf("sign"));
}

TEST_F(RegionFill, ServerMetadataOfTheWrongSizeIsIgnoredAndACutRecordEndsTheReading)
{
    RegionMetaFile server;
    server.time = 5;
    server.chunks = {{ChunkCoord(0, 0).LongIndex(), {{1, test::BytesOf("one")}}},
                     {ChunkCoord(1, 0).LongIndex(), {{2, test::BytesOf("two")}}}};
    auto bytes = server.Write();
    auto wrongSize = bytes;
    // One byte too many makes the length field disagree with the size, so the whole file is
    // refused, the intact first record included.
    wrongSize.push_back(0);
    auto world = Open();
    world->OnRegionMetaData(0, wrongSize);
    EXPECT_TRUE(Meta(*world, {0, 0}).empty());

    // The length field agrees, but the second record is cut short.
    auto cut = bytes;
    cut.resize(cut.size() - 2);
    // The header takes 12 bytes, and the 32-bit length at offset 8 counts what follows it. It is
    // corrected so that the size check passes and the reading gets as far as the damaged record.
    const auto length = static_cast<int32_t>(cut.size() - 12);
    std::memcpy(cut.data() + 8, &length, sizeof(length));
    auto other = Open();
    other->OnRegionMetaData(0, cut);
    EXPECT_EQ(Meta(*other, {0, 0}), (std::map<int, std::string>{{1, "one"}}));
    EXPECT_TRUE(Meta(*other, {1, 0}).empty());
}

} // namespace palomir
