/*
 * Checks the world list without a server: merging replies, writing and reading the cache, and
 * making, deleting and backing up worlds. The list is shared static state that tests fill directly
 * through WorldModels(), and WorldsModel::Reset() followed by a load stands for a new start of the
 * game. Device files live in a temporary folder, so what survives a Reset must have come from
 * there. Callbacks run before the calls return, so nothing here waits for frames.
 */
#include "storage/worlds/WorldsModel.h"

#include "foundation/files/AssetCollection.h"
#include "foundation/settings/DataFolder.h"
#include "online/maintenance/ServerStateChecker.h"
#include "platform/Random.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/worlds/BackupData.h"
#include "storage/worlds/WorldModel.h"
#include "tests/support/TempFolder.h"
#include "voxel/terrain/FlatBiome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace palomir {
namespace {

using WorldPtr = WorldsModel::WorldPtr;

// An empty dataUrl makes a record look like a cached copy. Records that stand for a server's reply
// need one, or merging them into an existing record changes nothing.
WorldPtr Record(int32_t id, const std::string& name, int64_t updated, std::string dataUrl = {})
{
    auto w = std::make_shared<WorldModel>();
    w->Id = id;
    w->Name = name;
    w->UpdatedTimestamp = updated;
    w->DataUrl = std::move(dataUrl);
    return w;
}

// Keeps the list's order, so comparing with it also checks where a world stands.
std::vector<int32_t> Ids()
{
    std::vector<int32_t> ids;
    for (const WorldPtr& w : WorldsModel::WorldModels()) {
        ids.push_back(w->Id);
    }
    return ids;
}

// Some tests switch maintenance on to force the work onto the device. The flag is static and
// outlives the test, so TearDown clears it along with the list.
class WorldsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataFolder::SetPath(folder.String());
        WorldsModel::Reset();
        biome.biomeName = "Snow";
    }
    void TearDown() override
    {
        WorldsModel::Reset();
        ServerStateChecker::ResetMaintainState();
    }

    TempFolder folder{"worlds"};
    FlatBiome biome;
};

TEST_F(WorldsModelTest, MergeReplacesOlderRecordsAndKeepsNewerDeviceCopies)
{
    WorldsModel::WorldModels() = {Record(1, "Kept", 100), Record(2, "Old", 100),
                                  Record(3, "Device newer", 900)};
    // World 2 is newer in the reply (500 against 100), so the old record is removed and the new
    // one appended. World 3 is newer on the device (900 against 500), so it keeps its place and
    // time but takes the server's name. World 4 is unknown and is appended. World 1 is not in the
    // reply and stays first, which gives 1, 3, 2, 4.
    const bool changed = WorldsModel::MergeData({Record(2, "Server", 500, "http://d/2"),
                                                 Record(3, "Server name", 500, "http://d/3"),
                                                 Record(4, "New", 50, "http://d/4")});
    EXPECT_TRUE(changed);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 3, 2, 4})) << "a replacing record goes to the end";
    const auto& worlds = WorldsModel::WorldModels();
    EXPECT_EQ(worlds[0]->Name, "Kept") << "missing from the reply, still listed";
    EXPECT_EQ(worlds[1]->Name, "Server name");
    EXPECT_EQ(worlds[1]->UpdatedTimestamp, 900);
    EXPECT_EQ(worlds[1]->DataUrl, "");
    EXPECT_EQ(worlds[2]->Name, "Server");

    // World 3 is still newer on the device (900 against 100) and no id is new, so no change is
    // reported.
    EXPECT_FALSE(WorldsModel::MergeData({Record(3, "Again", 100, "http://d/3")}));
}

TEST_F(WorldsModelTest, TheCacheKeepsCachedFieldsAndTakesEachDeviceFilesTime)
{
    WorldPtr full = Record(5, "Harbour", 1700000000, "http://d/5");
    full->BiomeName = "Mars";
    full->seed = -42;
    full->OwnerName = "Ada";
    full->SpawnPoint = "AAAgQQAAoEEAAIBC";
    full->WorldSetting = WorldPermissionSetting::All;
    full->serializeVersion = 10;
    full->IsShare = true;
    full->LikeCount = 3;
    full->permissionKey = "key";
    full->DataChecksum = "md5";
    WorldsModel::WorldModels() = {full, Record(-7, "On device", 5)};
    WorldsModel::SaveCache();
    // The file name is "w" followed by the id, so -7 gives "w-7". Only this world gets a file. Its
    // time replaces the record's 5, while world 5 loses its 1700000000 and reads 0, so any later
    // server record wins the next merge.
    AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, "w-7", std::vector<uint8_t>{1, 2, 3});

    WorldsModel::Reset();
    WorldsModel::GetLocalWorldFile();
    ASSERT_EQ(Ids(), (std::vector<int32_t>{5, -7}));
    const WorldModel& read = *WorldsModel::WorldModels()[0];
    EXPECT_EQ(read.Name, "Harbour");
    EXPECT_EQ(read.BiomeName, "Mars");
    EXPECT_EQ(read.seed, -42);
    EXPECT_EQ(read.OwnerName, "Ada");
    EXPECT_EQ(read.SpawnPoint, "AAAgQQAAoEEAAIBC");
    EXPECT_EQ(read.WorldSetting, WorldPermissionSetting::All);
    EXPECT_EQ(read.serializeVersion, 10);
    EXPECT_TRUE(read.IsShare);
    EXPECT_EQ(read.LikeCount, 3);
    EXPECT_EQ(read.permissionKey, "key");
    EXPECT_EQ(read.DataUrl, "") << "transient";
    EXPECT_EQ(read.DataChecksum, "");
    EXPECT_EQ(read.UpdatedTimestamp, 0) << "no device file";
    EXPECT_GT(WorldsModel::WorldModels()[1]->UpdatedTimestamp, 1700000000)
        << "the device file's time";
}

TEST_F(WorldsModelTest, ADamagedCacheReadsAsAnEmptyList)
{
    std::filesystem::create_directories(folder / "Cache");
    // Plain text in place of the saved list. Loading must neither throw nor leave half-read worlds
    // behind.
    std::ofstream(folder / "Cache" / "u.worlds") << "not a graph";
    WorldsModel::GetLocalWorldFile();
    EXPECT_TRUE(WorldsModel::WorldModels().empty());
}

TEST_F(WorldsModelTest, ADeviceMadeWorldNeverTakesAnIdInUse)
{
    // Every id but -50 is taken, some only in the cache.
    for (int32_t id = WorldsModel::LOCAL_ID_MIN; id <= WorldsModel::LOCAL_ID_MAX; ++id) {
        // Even ids go to the cache here and odd ones to memory below. As -50 is even, this loop is
        // where it is left free. For negative odd numbers % gives -1 in C++, so the loops compare
        // with 0 and not with 1.
        if (id != -50 && id % 2 == 0) {
            WorldsModel::WorldModels().push_back(Record(id, "a", 1));
        }
    }
    WorldsModel::SaveCache();
    // Emptied after saving, so the even ids are known from the cache alone. A search through
    // memory only could pick one of them.
    WorldsModel::WorldModels().clear();
    for (int32_t id = WorldsModel::LOCAL_ID_MIN; id <= WorldsModel::LOCAL_ID_MAX; ++id) {
        if (id != -50 && id % 2 != 0) {
            WorldsModel::WorldModels().push_back(Record(id, "b", 1));
        }
    }
    // A fixed seed makes the choice of id the same in each run.
    Random::Global().Seed(3);
    ServerStateChecker::SetServerMaintaining(true); // made on the device
    WorldPtr made;
    WorldsModel::CreateWorld("Fresh", 77, biome, [&](const WorldPtr& w) { made = w; });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Id, -50);
    EXPECT_EQ(made->Name, "Fresh");
    EXPECT_EQ(made->BiomeName, "Snow");
    EXPECT_EQ(made->seed, 77);
    EXPECT_EQ(made->serializeVersion, 0);
    EXPECT_EQ(WorldsModel::WorldModels().back(), made);
}

TEST_F(WorldsModelTest, ADeviceMadeWorldIsInTheCacheAtTheNextStart)
{
    ServerStateChecker::SetServerMaintaining(true);
    // An empty callback is allowed. Nothing here calls SaveCache, so CreateWorld has to write the
    // list itself, or the Reset below would lose the world.
    WorldsModel::CreateWorld("Fresh", 77, biome, {});
    WorldsModel::Reset();
    WorldsModel::GetAllWorlds({});
    ASSERT_EQ(WorldsModel::WorldModels().size(), 1u);
    EXPECT_EQ(WorldsModel::WorldModels()[0]->Name, "Fresh");
    EXPECT_LT(WorldsModel::WorldModels()[0]->Id, 0);
}

TEST_F(WorldsModelTest, DeletingADeviceWorldRemovesItsCopyAndADeleteAlwaysCallsBackOnce)
{
    WorldPtr device = Record(-9, "Device", 1);
    WorldPtr server = Record(12, "Server", 1);
    WorldsModel::WorldModels() = {device, server};
    AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, "w-9", std::vector<uint8_t>{1});

    int calls = 0;
    WorldsModel::DeleteWorld(device, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Ids(), std::vector<int32_t>{12});
    EXPECT_FALSE(std::filesystem::exists(folder / "World" / "w-9"));

    // A server world goes only when the server says so.
    WorldsModel::DeleteWorld(server, [&] { ++calls; });
    // Nothing confirmed the deletion, so world 12 stays listed, yet the callback has run by the
    // time DeleteWorld returns.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Ids(), std::vector<int32_t>{12});
}

TEST_F(WorldsModelTest, ABackupKeepsItsBytesAndTimeAndIsNeverMadeForADeviceWorld)
{
    // The negative id marks a world the server doesn't know, so Backup writes no file at all.
    Record(-57, "Device", 5)->Backup({1, 2}, {3}, 4);
    EXPECT_FALSE(BackupData::Exists());

    Record(12, "Server", 1700000123)->Backup({1, 2}, {3}, 4);
    const std::optional<BackupData> backup = BackupData::Load();
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->worldId, 12);
    EXPECT_EQ(backup->mergedWorldData, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(backup->snapshotData, std::vector<uint8_t>{3});
    EXPECT_EQ(backup->worldTimestamp, 1700000123);
    // The backup's time is the world's own timestamp, not the moment of saving.
    EXPECT_EQ(backup->backupTime, 1700000123);
    EXPECT_EQ(backup->modifyCount, 4);

    // Overwrites the good backup from above. Load then returns no value, the same as a caller
    // tests for with a plain bool.
    std::ofstream(folder / "_cache.bak") << "damaged";
    EXPECT_FALSE(BackupData::Load());
}

} // namespace
} // namespace palomir
