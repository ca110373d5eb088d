#include "platform/Files.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionKey.h"
#include "storage/world/NeoWorldData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;

/// A region world whose snapshots are written to the test's folder before it opens.
class RegionFill : public ::testing::Test {
protected:
    std::unique_ptr<NeoWorldData> Open()
    {
        return std::make_unique<NeoWorldData>(3, 1, "Land", CELLS, folder.String() + "/");
    }
    void SaveSnapshot(const std::string& name, const NeoSnapshot& snapshot)
    {
        snapshot.SaveLocal(folder.String() + "/" + name);
    }
    static std::vector<CellWord> Build(NeoWorldData& world, ChunkCoord coord, size_t cells = CELLS)
    {
        std::vector<CellWord> map(cells, 1);
        int done = 0;
        world.FillChangedData(coord, map, [&] { ++done; });
        EXPECT_EQ(done, 1);
        return map;
    }

    TempFolder folder;
};

} // namespace

TEST_F(RegionFill, ServerWordsFillTheChunksSlotAndOnlyAsFarAsTheyGo)
{
    RegionBlockFile file;
    file.time = 5;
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
    pending.OnBlockChanged(ChunkCoord(0, 0).LongIndex(), 0, 0);
    SaveSnapshot("3.ss", pending);

    RegionBlockFile same;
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
    EXPECT_EQ(Build(*world, {7, 7})[0], 1);

    world->OnRegionData(RegionKey::Pack(1, 1), std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(Build(*world, {8, 8})[0], 1);
}

} // namespace palomir
