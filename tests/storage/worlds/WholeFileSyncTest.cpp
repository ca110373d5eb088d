// Whole-file worlds against the game's own server: opening, merging the device log, pushing.
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/settings/DataFolder.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/APICenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/RemoteConfig.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"
#include "voxel/terrain/FlatBiome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <thread>

namespace palomir {
namespace {

using WorldPtr = WorldsModel::WorldPtr;

// The three blocks share a chunk but lie in cells 1000, 2000 and 3000, so none replaces another
// and each shows where its edit came from: the server file, the device log or the running session.
const ChunkCoord CHUNK{300, 301};
const SporadicBlock UPLOADED{0, 1000, 9};
const SporadicBlock FROM_DEVICE_LOG{1, 2000, 5};
const SporadicBlock THIS_SESSION{2, 3000, 7};

// Runs each test with a fresh device folder and a loaded player. A helper usually puts one world
// on the server and lists it again, so a test works with the record as the server describes it.
// The models are static, so both ends of a test reset them.
class WholeFileSync : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // Set before the player and the worlds load, so that what they read and write stays inside
        // this test's folder.
        DataFolder::SetPath(device.String());
        WorldsModel::Reset();
        ASSERT_TRUE(PlayerGlobalInfo::Load(*root));
        // Loading finishes over several frames, and the tests need the player's id to own worlds.
        ASSERT_TRUE(Pump([] { return PlayerGlobalInfo::IsInitialized(); }));
    }
    void TearDown() override
    {
        // Undoes KeepWorldsWhole, so a following test doesn't inherit its version setting and skip
        // migration.
        RemoteConfig::SetSources({});
        RemoteConfigLoader::Reset();
        ServerStateChecker::ResetMaintainState();
        WorldsModel::Reset();
        WorldState::ResetForTests();
        OnlineFixture::TearDown();
    }

    /// Remote configuration that keeps whole-file worlds whole; the server stays the test's.
    void KeepWorldsWhole()
    {
        const std::string values = device.String() + "/remote.json";
        // Version 0 stops the migration that opening would otherwise do; the migration tests leave
        // this helper out for that reason.
        Files::WriteText(values, R"({"world_serialize_version": 0, "domain_list": "[]"})");
        RemoteConfig::SetSources({values});
        RemoteConfigLoader::Init();
        ASSERT_TRUE(Pump([] { return RemoteConfigLoader::IsInitialized(); }));
        // Confirms that the value arrived, because a default in its place would let the world
        // migrate and make later checks misleading.
        ASSERT_EQ(RemoteConfigLoader::GetLong("world_serialize_version"), 0);
    }

    /// A whole-file world on the server holding one cell, as the server lists it.
    WorldPtr Uploaded()
    {
        auto made = std::make_shared<WorldModel>();
        // A negative id belongs to a world made on the device. After the upload the server lists
        // it under an id of its own.
        made->Id = -7;
        made->Name = "Old Town";
        made->BiomeName = "Land";
        WorldData world(made->Id, 42, "Land", std::make_shared<WorldSnapshot>());
        world.OnBlockDataChanged(CHUNK, UPLOADED, 0);
        // LocalPush uploads the file saved under this name, so it has to exist before the call.
        AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, made->LocalName(),
                                    world.GetBakedData(false));
        std::optional<bool> pushed;
        made->LocalPush([&](bool ok) { pushed = ok; });
        EXPECT_TRUE(Pump([&] { return pushed.has_value(); }));
        EXPECT_TRUE(pushed.value_or(false));
        // Removes the device's copy, so the cell can come back only from the server.
        std::filesystem::remove_all(device / "World");
        return Listed();
    }

    WorldPtr Listed()
    {
        WorldsModel::Reset();
        // The saved list has to go as well, or the worlds could be answered from it and not from
        // the server.
        std::filesystem::remove_all(device / "Cache" / "u.worlds");
        bool answered = false;
        WorldsModel::GetAllWorlds([&](const auto&) { answered = true; });
        EXPECT_TRUE(Pump([&] { return answered; }));
        // The first entry is enough, because the tests that use it keep a single world on the
        // server.
        return WorldsModel::WorldModels().empty() ? nullptr : WorldsModel::WorldModels()[0];
    }

    bool Open(const WorldPtr& record)
    {
        // Stays empty until the callback runs, which keeps a missing answer apart from a failed
        // load.
        std::optional<bool> loaded;
        WorldState::LoadWorld(record, [&](bool ok) { loaded = ok; });
        EXPECT_TRUE(Pump([&] { return loaded.has_value(); }));
        return loaded.value_or(false);
    }

    /// Every answer `PullThenPushSnapshot` gives, once the requests have settled.
    std::vector<bool> Push()
    {
        std::vector<bool> answers;
        WorldState::PullThenPushSnapshot([&](bool ok) { answers.push_back(ok); }, false, 0);
        // The first wait ends with the first answer. Requests then drain and five more frames run,
        // so a second, unwanted answer would still land in the list and make a comparison with a
        // single value fail.
        Pump([&] { return !answers.empty(); });
        Pump([] { return Http::WaitForInFlight(0.0); });
        StepFrames(5);
        return answers;
    }

    /// The cells of the chunk in the world file the server holds now.
    std::vector<SporadicBlock> ServerCells(const WorldPtr& record)
    {
        // The push may have changed the file's address, so it is taken from a fresh listing and
        // not from the record passed in.
        const WorldPtr listed = Listed();
        EXPECT_TRUE(listed && !listed->DataUrl.empty());
        if (!listed || listed->DataUrl.empty()) {
            return {};
        }
        std::optional<std::string> bytes;
        bool done = false;
        APICenter::RequestBinary(*root, listed->DataUrl, [&](const std::string* b) {
            if (b) {
                bytes = *b;
            }
            done = true;
        });
        EXPECT_TRUE(Pump([&] { return done; }));
        // World files are stored compressed and must be unpacked before parsing.
        const auto data = ByteEncoder::Decompress(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        EXPECT_TRUE(data);
        auto world = WorldData::Parse(record->Id, *data, std::make_shared<WorldSnapshot>());
        EXPECT_TRUE(world);
        return world ? world->FindChunkData(CHUNK).first->sporadicBlocks
                     : std::vector<SporadicBlock>{};
    }

    void WriteDeviceLog(const WorldPtr& record)
    {
        WorldSnapshot log;
        log.AddBlock(CHUNK, FROM_DEVICE_LOG);
        // The name ties the log to the world's id, so it has to be written before the world opens
        // and looks for it.
        AssetCollection::SaveBinary("/Cache/", std::to_string(record->Id) + "_local.ss",
                                    log.Bake());
    }

    bool DeviceLogExists(const WorldPtr& record) const
    {
        return std::filesystem::exists(device / "Cache" /
                                       (std::to_string(record->Id) + "_local.ss"));
    }

    /// The chunk's cells as the open world's storage lays them over empty terrain.
    std::vector<CellWord> Filled()
    {
        // Terrain is zero here, so each nonzero word comes from the storage.
        std::vector<CellWord> cells(SporadicBlock::CELLS_PER_CHUNK, 0);
        bool done = false;
        WorldState::FillChangedData(CHUNK, cells, [&] { done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        return cells;
    }

    static std::vector<CellWord> Expected(std::initializer_list<SporadicBlock> blocks)
    {
        std::vector<CellWord> cells(SporadicBlock::CELLS_PER_CHUNK, 0);
        for (const SporadicBlock& block : blocks) {
            // Uses the packed word of direction and block, the form in which the storage lays
            // cells, so both vectors can be compared whole.
            cells[static_cast<size_t>(block.index)] = block.Word();
        }
        return cells;
    }

    /// A cell of the chunk placed in the current world, as a player's edit is.
    static void Place(const SporadicBlock& block)
    {
        WorldState::OnBlockDataChanged(CHUNK, block.index, block.direction, block.blockID, 0);
    }
    /// A whole-file world on the server holding one cell, opened, with this session's edit.
    void OpenTheUploadedWorldAndEditIt(WorldPtr& record)
    {
        // The setting has to be in place before the world opens, because opening is what migrates
        // it. The record comes back through a parameter because the fatal assertions need a
        // function that returns void.
        KeepWorldsWhole();
        record = Uploaded();
        ASSERT_TRUE(record);
        ASSERT_TRUE(Open(record));
        Place(THIS_SESSION);
    }

    /// Opens the record again on a device that has lost its caches.
    void ReopenFromTheServer(const WorldPtr& record)
    {
        WorldState::ResetForTests();
        // With the region cache gone, the cells can come only from the server.
        std::filesystem::remove_all(device / "NeoCache");
        ASSERT_TRUE(Open(record));
    }

    /// The server's copy of a world: a migrated one is listed with its new version.
    int ListedVersion()
    {
        // Minus one stands for no listed world, which can't be taken for a version.
        const WorldPtr listed = Listed();
        return listed ? listed->serializeVersion : -1;
    }

    TempFolder device{"whole-file"};
};

} // namespace

TEST_F(WholeFileSync, AnOutdatedServerCopyGetsTheDeviceLogAndEveryEditIsPushedOnce)
{
    KeepWorldsWhole();
    const WorldPtr record = Uploaded();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->serializeVersion, 0);
    WriteDeviceLog(record);
    // The device saved after the server's copy was made.
    record->UpdatedTimestamp += 10;
    ASSERT_TRUE(Open(record));
    // The cast succeeds only if the world stayed a whole-file one; a migrated world would be a
    // NeoWorldData.
    auto* world = dynamic_cast<WorldData*>(WorldState::WorldData());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->FindChunkData(CHUNK).first->sporadicBlocks,
              (std::vector<SporadicBlock>{UPLOADED, FROM_DEVICE_LOG}));
    EXPECT_EQ(record->SessionSnapshot->Chunks().size(), 1u) << "the device log is still unsent";

    // The push now carries edits from two sources, the merged log and this session, and the server
    // must end up with each once.
    Place(THIS_SESSION);
    EXPECT_EQ(Push(), std::vector<bool>{true});
    // A successful push clears the log in memory and on the device; a log left behind would be
    // merged and sent again.
    EXPECT_TRUE(record->SessionSnapshot->IsEmpty());
    EXPECT_FALSE(DeviceLogExists(record));
    EXPECT_EQ(ServerCells(record),
              (std::vector<SporadicBlock>{UPLOADED, FROM_DEVICE_LOG, THIS_SESSION}));
}

TEST_F(WholeFileSync, DownloadedChangeSetsMergeInTimeOrderAndTiesKeepTheirListedOrder)
{
    // Each change set writes its own block into the same cell; they are listed out of order.
    struct ChangeSet {
        std::string path;
        int64_t time;
        uint8_t block;
    };
    // Sorted by time this becomes 10, 20, 30, 30, so the blocks run 5, 7, 9, 3. Both sets with
    // time 30 keep their order, with 9 before 3, which needs a stable sort.
    const std::vector<ChangeSet> sets = {
        {"/a", 30, 9}, {"/b", 10, 5}, {"/c", 30, 3}, {"/d", 20, 7}};
    httplib::Server files;
    // One request per connection, so that no idle kept-alive connection holds up the server when
    // it stops.
    files.set_keep_alive_max_count(1);
    for (const ChangeSet& set : sets) {
        WorldSnapshot log;
        // The same cell in each set, so the last one merged decides the block that remains.
        log.AddBlock(CHUNK, {0, UPLOADED.index, set.block});
        const std::vector<uint8_t> packed = ByteEncoder::Compress(log.Bake());
        // The body is moved into the handler's own copy, because the packed bytes end with this
        // pass of the loop while the handler answers later.
        files.Get(set.path, [body = std::string(packed.begin(), packed.end())](
                                const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
    }
    // Binding before the thread starts makes the port known for the links below, and early
    // connections wait in the queue.
    const int port = files.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { files.listen_after_bind(); });
    Json listed = Json::array();
    for (const ChangeSet& set : sets) {
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + set.path;
        listed.push_back({{"modify_snapshot", {{"url", url}, {"time", set.time}}}});
    }
    auto record = std::make_shared<WorldModel>();
    record->Id = 12;
    auto world =
        std::make_shared<WorldData>(record->Id, 42, "Land", std::make_shared<WorldSnapshot>());
    record->WorldData = world;
    record->snapshots = std::make_shared<const Json>(listed);

    std::vector<int> order;
    bool merged = false;
    WorldModel::LoadSnapshots(
        record, [&] { merged = true; }, false,
        [&](std::vector<WorldModel::TimedSnapshot>& pairs) {
            for (const auto& [time, log] : pairs) {
                // Each log holds one chunk with one block, so its block number identifies the
                // change set. The order is taken before the sets are laid into the world.
                order.push_back(log->Chunks().at(0).second.at(0).blockID);
            }
        });
    const bool answered = Pump([&] { return merged; });
    // The thread is joined before the fatal assertion. Returning early with a joinable std::thread
    // would end the whole test program.
    files.stop();
    serving.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(order, (std::vector<int>{5, 7, 9, 3}));
    const auto& cells = world->FindChunkData(CHUNK).first->sporadicBlocks;
    // Four writes to one cell leave a single entry, not one per change set.
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].blockID, 3) << "the last of the newest change sets is laid last";
}

TEST_F(WholeFileSync, AFailedPushKeepsTheEditsForTheNextOneAndAnswersOnce)
{
    WorldPtr record;
    // A fatal assertion in the helper returns only from the helper, so this wrapper is needed to
    // stop the test too.
    ASSERT_NO_FATAL_FAILURE(OpenTheUploadedWorldAndEditIt(record));
    WorldState::MarkAsDirty();
    // Writes the session's log to the device, where the checks below expect it to survive the
    // refused push.
    WorldState::Commit(true);

    // A server that refuses everything: the world comes from the device copy, and both tries
    // of the push are refused.
    ScriptedServer refusing;
    refusing.SetOther(500, "{}");
    UseApiBase(refusing.ApiBase());
    ExpectErrors(2);
    // Two refused tries still give the caller one answer.
    EXPECT_EQ(Push(), std::vector<bool>{false});
    EXPECT_FALSE(record->SessionSnapshot->IsEmpty());
    EXPECT_TRUE(DeviceLogExists(record));

    UseApiBase(server.ApiBase());
    // The player is loaded again from the real server before the second push, which then sends the
    // edit kept from the first.
    ASSERT_TRUE(PlayerGlobalInfo::Load(*root));
    EXPECT_EQ(Push(), std::vector<bool>{true});
    EXPECT_EQ(ServerCells(record), (std::vector<SporadicBlock>{UPLOADED, THIS_SESSION}));
}

TEST_F(WholeFileSync, UnderMaintenanceNothingIsSentAndTheCallerHearsOnce)
{
    WorldPtr record;
    ASSERT_NO_FATAL_FAILURE(OpenTheUploadedWorldAndEditIt(record));
    // A second edit, because a whole-file push with fewer than two sends nothing anyway and would
    // hide the effect of maintenance.
    WorldState::OnBlockDataChanged(CHUNK, 4000, 0, 3, 0);
    ServerStateChecker::SetServerMaintaining(true);
    int heard = 0;
    WorldState::Push([&] { ++heard; });
    StepFrames(5);
    EXPECT_EQ(heard, 1);
    // The lower-level push has to hold back by itself as well, and it reports the refusal as
    // false.
    EXPECT_EQ(Push(), std::vector<bool>{false});
    // Both edits lie in one chunk, so a single entry shows that the log was kept.
    EXPECT_EQ(record->SessionSnapshot->Chunks().size(), 1u);
}

TEST_F(WholeFileSync, AWorldMadeOnTheDeviceOpensFromItsDeviceCopy)
{
    auto record = std::make_shared<WorldModel>();
    // The negative id sends the load to the device copy. KeepWorldsWhole is not called, so the
    // version check below shows that a world unknown to the server stays whole without it.
    record->Id = -9;
    record->OwnerId = PlayerGlobalInfo::PlayerId();
    WorldData world(record->Id, 5, "Land", std::make_shared<WorldSnapshot>());
    world.OnBlockDataChanged(CHUNK, UPLOADED, 0);
    AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, record->LocalName(),
                                world.GetBakedData(false));
    ASSERT_TRUE(Open(record));
    ASSERT_EQ(record->serializeVersion, 0) << "never migrated";
    auto* opened = dynamic_cast<WorldData*>(WorldState::WorldData());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FindChunkData(CHUNK).first->sporadicBlocks,
              std::vector<SporadicBlock>{UPLOADED});

    // Without a device copy it cannot open, and says so.
    ExpectErrors(2);
    auto lost = std::make_shared<WorldModel>();
    lost->Id = -10;
    EXPECT_FALSE(Open(lost));
}

TEST_F(WholeFileSync, AWorldWhoseCreationAnswerWasLostIsOneWorldWithItsCellsOnceUploaded)
{
    // The server makes the world, but its answer never comes back: the world is made on the
    // device, and the player builds in it.
    FlatBiome biome;
    biome.biomeName = "Land";
    // Requests still reach the server and only their replies vanish, so the server ends up with a
    // world that the device doesn't know about.
    Http::SetRepliesLost(true);
    WorldPtr made;
    WorldsModel::CreateWorld("Cabin", 77, biome, [&](const WorldPtr& w) { made = w; });
    ASSERT_TRUE(Pump([&] { return made != nullptr; }));
    Http::SetRepliesLost(false);
    // Creation falls back to a world made on the device, recognisable by its negative id.
    ASSERT_LT(made->Id, 0);
    // Uses the seed given at creation, which the uploaded world is checked for at the end.
    WorldData world(made->Id, 77, "Land", std::make_shared<WorldSnapshot>());
    world.OnBlockDataChanged(CHUNK, UPLOADED, 0);
    AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, made->LocalName(),
                                world.GetBakedData(false));

    // The next start lists it once, as the device's, and uploads it.
    WorldState::ResetForTests();
    // Forgets the worlds in memory, as a restart would, so the list is rebuilt from the device and
    // the server.
    WorldsModel::Reset();
    bool answered = false;
    WorldsModel::GetAllWorlds([&](const auto&) { answered = true; });
    ASSERT_TRUE(Pump([&] { return answered; }));
    ASSERT_EQ(WorldsModel::WorldModels().size(), 1u) << "the server's empty twin is not shown";
    EXPECT_EQ(WorldsModel::WorldModels()[0]->Id, made->Id);
    int updates = 0;
    // Subscribed before the upload starts, so its update can't be missed.
    WorldsModel::OnWorldListUpdate().Subscribe(*root, [&] { ++updates; });
    WorldsModel::CheckThenPushLocal();
    ASSERT_TRUE(Pump([&] { return updates > 0; }));
    EXPECT_TRUE(made->CreateKey().empty()) << "forgotten once uploaded";

    const WorldPtr listed = Listed();
    ASSERT_TRUE(listed);
    EXPECT_EQ(WorldsModel::WorldModels().size(), 1u)
        << "the world the lost answer named holds the upload; no empty twin beside it";
    EXPECT_EQ(listed->Name, "Cabin");
    EXPECT_EQ(listed->seed, 77);
    EXPECT_EQ(ServerCells(listed), std::vector<SporadicBlock>{UPLOADED});
}

TEST_F(WholeFileSync, WhicheverFileOperationOfACommitFailsTheDeviceKeepsOneCommitWhole)
{
    // Keeps pushes out of the test, so only the device's files decide what a reopening finds.
    ServerStateChecker::SetServerMaintaining(true);
    // Both commits write cell 1000, and the second also adds cell 1001. A mix would show as the
    // first block next to the added one, or as the second block alone.
    const SporadicBlock first{0, 1000, 5};
    const SporadicBlock second{0, 1000, 6};
    const SporadicBlock beside{0, 1001, 7};
    // Drops the running world without a commit and reads the device through a new record, so
    // nothing in memory can hide a damaged file.
    auto cellsOnReopening = [&] {
        WorldState::ResetForTests();
        auto record = std::make_shared<WorldModel>();
        record->Id = -9;
        record->OwnerId = PlayerGlobalInfo::PlayerId();
        EXPECT_TRUE(Open(record));
        auto* world = dynamic_cast<WorldData*>(WorldState::WorldData());
        return world ? world->FindChunkData(CHUNK).first->sporadicBlocks
                     : std::vector<SporadicBlock>{};
    };
    // Each round lets one later file operation fail, until the commit finishes before reaching
    // number n.
    for (int n = 1;; ++n) {
        std::filesystem::remove_all(device / "World");
        std::filesystem::remove_all(device / "Cache");
        WorldData empty(-9, 5, "Land", std::make_shared<WorldSnapshot>());
        // Written under the local name that belongs to id -9, so opening finds an empty world to
        // start from.
        AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, "w-9", empty.GetBakedData(false));
        // Called for its opening only; the cells are ignored.
        cellsOnReopening();
        Place(first);
        WorldState::MarkAsDirty();
        // This commit runs without a failure, so a complete earlier state exists for the second
        // one to fall back on.
        WorldState::Commit(true);
        Place(second);
        Place(beside);
        WorldState::MarkAsDirty();
        const int errorsBefore = Log::ErrorCount();
        Files::FailAtOperation(n);
        WorldState::Commit(true);
        const bool failed = Files::OperationCount() >= n;
        Files::FailAtOperation(0);
        // How many errors are logged depends on which operation failed, so the measured number is
        // declared as expected.
        ExpectErrors(Log::ErrorCount() - errorsBefore);
        // What a kill now leaves, opened again: the first commit or the second, never a mix.
        const auto cells = cellsOnReopening();
        EXPECT_TRUE(cells == std::vector<SporadicBlock>{first} ||
                    cells == (std::vector<SporadicBlock>{second, beside}))
            << "operation " << n;
        if (!failed) {
            break;
        }
    }
}

TEST_F(WholeFileSync, ALegacyWorldWithAChangeLogMigratesCellForCell)
{
    // KeepWorldsWhole is left out, so opening this world will migrate it.
    const WorldPtr record = Uploaded();
    ASSERT_TRUE(record);
    WriteDeviceLog(record);
    // Makes the device newer than the server's copy, which is what lets the log be merged before
    // the migration.
    record->UpdatedTimestamp += 10;
    ASSERT_TRUE(Open(record));
    EXPECT_EQ(record->serializeVersion, 2);
    ASSERT_NE(dynamic_cast<NeoWorldData*>(WorldState::WorldData()), nullptr);
    // Region storage is compared by packed words across the chunk, so a lost cell and a stray one
    // would both fail.
    const auto expected = Expected({UPLOADED, FROM_DEVICE_LOG});
    EXPECT_EQ(Filled(), expected);
    EXPECT_FALSE(DeviceLogExists(record)) << "its edits are region edits now";

    // The server has to know about the new version as well, or another opening would treat the
    // world as a whole file again.
    EXPECT_EQ(ListedVersion(), 2);
    // The first check could be met by the region cache alone; this one proves that the migrated
    // cells were uploaded.
    ReopenFromTheServer(record);
    EXPECT_EQ(Filled(), expected);
}

TEST_F(WholeFileSync, AMigrationWhoseUploadFailsKeepsEveryCellForTheNextPush)
{
    const WorldPtr record = Uploaded();
    ASSERT_TRUE(record);
    // The device holds the world with an edit of an earlier session.
    {
        auto session = std::make_shared<WorldSnapshot>();
        // Built with the record's own id and seed, so the file passes for this world's device
        // copy. It holds the uploaded cell and one that the server has never seen.
        WorldData copy(record->Id, record->seed, "Land", session);
        copy.OnBlockDataChanged(CHUNK, UPLOADED, 0);
        copy.OnBlockDataChanged(CHUNK, FROM_DEVICE_LOG, 0);
        AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, record->LocalName(),
                                    copy.GetBakedData(false));
    }
    ScriptedServer refusing;
    refusing.SetOther(500, "{}");
    UseApiBase(refusing.ApiBase());
    ExpectErrors(2); // the migration and the version upgrade
    // Opening succeeds although the server refuses every request: a failed upload must not keep
    // the player out of the world.
    ASSERT_TRUE(Open(record));
    const auto expected = Expected({UPLOADED, FROM_DEVICE_LOG});
    EXPECT_EQ(Filled(), expected);
    EXPECT_TRUE(std::filesystem::exists(device / "NeoCache" / (std::to_string(record->Id) + ".ss")))
        << "the imported cells are on the device before any push";

    UseApiBase(server.ApiBase());
    ASSERT_TRUE(PlayerGlobalInfo::Load(*root));
    bool pushed = false;
    // An ordinary push, without a new edit, has to send the cells that the migration could not.
    WorldState::Push([&] { pushed = true; });
    ASSERT_TRUE(Pump([&] { return pushed; }));
    // Clears the region cache first, so the final comparison covers what the server received,
    // including the cell that was only on the device.
    ReopenFromTheServer(record);
    EXPECT_EQ(Filled(), expected);
}

} // namespace palomir
