// The world list against the game's own server: creation, the list, deletion.
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Http.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/BackupData.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "tests/online/OnlineFixture.h"
#include "voxel/terrain/FlatBiome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace palomir {
namespace {

using WorldPtr = WorldsModel::WorldPtr;

// WorldsModel and WorldState are reached through static calls, so what one test leaves there would
// reach the next. The list is therefore emptied before and after a test, and the current world is
// dropped after it. The device folder is a temporary one owned by the fixture.
class WorldsOnServer : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        DataFolder::SetPath(device.String());
        WorldsModel::Reset();
        biome.biomeName = "Snow";
        ASSERT_TRUE(PlayerGlobalInfo::Load(*root));
        // The player's data arrives over several frames. Tests compare a world's owner with
        // PlayerId(), so none may start before it is there.
        ASSERT_TRUE(Pump([] { return PlayerGlobalInfo::IsInitialized(); }));
    }
    void TearDown() override
    {
        WorldsModel::Reset();
        WorldState::ResetForTests();
        OnlineFixture::TearDown();
    }

    // Waits for the callback and returns its world, or null after a recorded failure. A refused
    // creation also answers null, which this wait cannot tell from no answer, so the refusal test
    // calls CreateWorld itself. EXPECT is used because a gtest ASSERT cannot return from a
    // function that has a result.
    WorldPtr Create(const std::string& name)
    {
        WorldPtr made;
        WorldsModel::CreateWorld(name, 77, biome, [&](const WorldPtr& w) { made = w; });
        EXPECT_TRUE(Pump([&] { return made != nullptr; })) << name;
        return made;
    }

    /// A fresh start: nothing of this run, no device cache.
    void Restart()
    {
        WorldsModel::Reset();
        std::filesystem::remove_all(device / "Cache");
    }

    // Drops the list and the cache first, so a name can't come from this run's memory or the
    // cached list. The new list stays loaded, and callers go on to read WorldModels()[0]. World
    // pointers held from before are no longer the listed objects.
    std::vector<std::string> ListedByServer()
    {
        Restart();
        bool answered = false;
        WorldsModel::GetAllWorlds([&](const auto&) { answered = true; });
        EXPECT_TRUE(Pump([&] { return answered; }));
        std::vector<std::string> names;
        for (const WorldPtr& w : WorldsModel::WorldModels()) {
            names.push_back(w->Name);
        }
        return names;
    }

    TempFolder device{"worlds-device"};
    FlatBiome biome;
};

TEST_F(WorldsOnServer, AWorldMadeWithTheServerUpIsARegionWorldThatTheServerLists)
{
    const WorldPtr made = Create("Harbour");
    ASSERT_TRUE(made);
    EXPECT_GT(made->Id, 0);
    EXPECT_EQ(made->serializeVersion, 2);
    EXPECT_EQ(made->BiomeName, "Snow");
    EXPECT_EQ(made->OwnerId, PlayerGlobalInfo::PlayerId());
    EXPECT_EQ(WorldState::WorldModelData(), made) << "current at once";
    EXPECT_NE(dynamic_cast<NeoWorldData*>(WorldState::WorldData()), nullptr);
    EXPECT_TRUE(WorldState::IsDirty()) << "a new world is committed at the first chance";

    EXPECT_EQ(ListedByServer(), std::vector<std::string>{"Harbour"});
    // Refers to a record of the freshly loaded list, so the seed and version below are what came
    // back after the restart and not what Create left in memory.
    const WorldModel& listed = *WorldsModel::WorldModels()[0];
    EXPECT_EQ(listed.Id, made->Id);
    EXPECT_EQ(listed.seed, 77);
    EXPECT_EQ(listed.serializeVersion, 2);
    EXPECT_TRUE(listed.IsMine());
}

TEST_F(WorldsOnServer, AWorldWithAPrebuiltCityTakesTheVersionTheCityWasBakedFor)
{
    // The biome alone would make a taller world than the city and its terrain were laid for.
    biome.minSerializeVersion = 12;
    NeoSnapshot city(90 * 256);
    city.OnBlockChanged(ChunkCoord(305, 302).LongIndex(), 7, 44);
    // The last argument is the city's version: 2 wins over the biome's 12. The callback does
    // nothing, so the wait below watches the list instead.
    WorldsModel::CreateWorld(
        "Town", 4841, biome, [](const WorldPtr&) {}, ByteEncoder::Compress(city.GenCommitBytes()),
        city.ToFileBytes(), nullptr, 2);
    ASSERT_TRUE(Pump([] { return !WorldsModel::WorldModels().empty(); }));
    EXPECT_EQ(WorldsModel::WorldModels()[0]->serializeVersion, 2);
    EXPECT_EQ(ListedByServer(), std::vector<std::string>{"Town"});
    EXPECT_EQ(WorldsModel::WorldModels()[0]->serializeVersion, 2);

    // Without the city the biome's version holds.
    EXPECT_EQ(Create("Plain")->serializeVersion, 12);
}

TEST_F(WorldsOnServer, ARefusedCreationIsLoggedAndAnswersNoWorld)
{
    ExpectErrors(1);
    int calls = 0;
    // Starts as a real world, so that a null answer differs from a callback that never ran.
    WorldPtr answered = std::make_shared<WorldModel>();
    // The 65-letter name is what makes the server refuse; the other arguments are ordinary.
    WorldsModel::CreateWorld(std::string(65, 'a'), 1, biome, [&](const WorldPtr& w) {
        ++calls;
        answered = w;
    });
    Pump([] { return Http::WaitForInFlight(0.0); });
    // Extra frames after the request has ended, so that a second callback would be counted too.
    StepFrames(5);
    EXPECT_EQ(calls, 1) << "the form hears of it, so the player may try again";
    EXPECT_EQ(answered, nullptr);
    EXPECT_TRUE(WorldsModel::WorldModels().empty());
    EXPECT_FALSE(WorldState::IsInWorld());
}

TEST_F(WorldsOnServer, AWorldMadeWhileNoServerAnswersIsMadeOnTheDeviceWithoutAnError)
{
    Http::SetOffline(true);
    const WorldPtr made = Create("Cabin");
    // Back online before the first ASSERT, which would leave the test early and skip this line.
    Http::SetOffline(false);
    ASSERT_TRUE(made);
    // The sign of the id tells where a world was made: above zero by the server, below zero on the
    // device.
    EXPECT_LT(made->Id, 0);
    EXPECT_EQ(made->serializeVersion, 0);
    EXPECT_EQ(WorldState::WorldModelData(), made);
    EXPECT_TRUE(std::filesystem::exists(device / "World" / made->LocalName()));
    ASSERT_EQ(WorldsModel::WorldModels().size(), 1u);
    EXPECT_FALSE(ServerStateChecker::IsServerMaintaining()) << "the next request tries again";
}

TEST_F(WorldsOnServer, AWorldLeavesTheListOnlyWhenTheServerNoLongerHoldsIt)
{
    const WorldPtr kept = Create("Kept");
    const WorldPtr gone = Create("Gone");
    ASSERT_TRUE(kept && gone);
    // A world the server never had (or deleted already) goes too.
    auto unknown = std::make_shared<WorldModel>();
    // No world on the server has this id. Its answer, a 404, counts as proof that the world is
    // gone, so the record leaves the list like a deleted one.
    unknown->Id = 999999;
    WorldsModel::WorldModels().push_back(unknown);

    int calls = 0;
    for (const WorldPtr& w : {gone, unknown}) {
        WorldsModel::DeleteWorld(w, [&] { ++calls; });
    }
    ASSERT_TRUE(Pump([&] { return calls == 2; }));
    ExpectErrors(1); // the 404 is logged

    // The server does not answer: the world and its device copy stay.
    Http::SetOffline(true);
    ExpectErrors(1);
    // No answer proves nothing about the world, so it stays listed. The callback still runs, and a
    // caller waiting for it is not left hanging.
    WorldsModel::DeleteWorld(kept, [&] { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls == 3; }));
    StepFrames(5);
    EXPECT_EQ(calls, 3) << "once each";
    ASSERT_EQ(WorldsModel::WorldModels().size(), 1u);
    EXPECT_EQ(WorldsModel::WorldModels()[0], kept);
    Http::SetOffline(false);

    // After a restart only the server's own list counts: "Gone" was deleted there as well, not
    // just dropped from memory.
    EXPECT_EQ(ListedByServer(), std::vector<std::string>{"Kept"});
}

TEST_F(WorldsOnServer, UnderMaintenanceAServerWorldIsNotDeleted)
{
    auto world = std::make_shared<WorldModel>();
    world->Id = 5;
    WorldsModel::WorldModels() = {world};
    ServerStateChecker::SetServerMaintaining(true);
    int calls = 0;
    WorldsModel::DeleteWorld(world, [&] { ++calls; });
    // There is no Pump before this check: under maintenance the callback runs before DeleteWorld
    // returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(WorldsModel::WorldModels().size(), 1u);
}

TEST_F(WorldsOnServer, AWorldMadeUnderMaintenanceIsKeptWholeAndUploadedAtTheNextStart)
{
    ServerStateChecker::SetServerMaintaining(true);
    const WorldPtr made = Create("Offline");
    ASSERT_TRUE(made);
    EXPECT_LT(made->Id, 0);
    EXPECT_EQ(made->serializeVersion, 0);
    EXPECT_NE(dynamic_cast<WorldData*>(WorldState::WorldData()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(device / "World" / made->LocalName()))
        << "the device copy is there before any commit";

    // The next start, with the server back.
    WorldState::ResetForTests();
    // A new start is played by clearing the current world, the maintenance flag and the list.
    // Restart() would not do here, because it also removes the Cache folder, and the waiting world
    // has to be found again from the device.
    ServerStateChecker::ResetMaintainState();
    WorldsModel::Reset();
    bool listed = false;
    WorldsModel::GetAllWorlds([&](const auto&) { listed = true; });
    ASSERT_TRUE(Pump([&] { return listed; }));
    int updates = 0;
    // Subscribed only after the list has loaded, so the count shows the update that follows the
    // upload and not the one from loading.
    WorldsModel::OnWorldListUpdate().Subscribe(*root, [&] { ++updates; });
    WorldsModel::CheckThenPushLocal();
    ASSERT_TRUE(Pump([&] { return updates > 0; }));
    ASSERT_EQ(WorldsModel::WorldModels().size(), 1u) << "listed in this run, under its new id";
    // A copy, not a reference: ListedByServer() below empties the list, and the record is still
    // needed for the backup.
    const WorldModel uploaded = *WorldsModel::WorldModels()[0];
    EXPECT_EQ(uploaded.Name, "Offline");
    EXPECT_GT(uploaded.Id, 0);
    EXPECT_EQ(uploaded.serializeVersion, 0);
    EXPECT_EQ(ListedByServer(), std::vector<std::string>{"Offline"});

    // Its backup reaches the server, and the device forgets it.
    auto session = std::make_shared<WorldSnapshot>();
    // Built with the id the server gave, since the negative one no longer names this world.
    WorldData world(uploaded.Id, 77, "Snow", session);
    uploaded.Backup(world.GetBakedData(false), session->Bake(), 1);
    WorldsModel::PushBackupData();
    // The upload runs over later frames, and the file's removal is the sign that it succeeded. A
    // failed upload keeps the file, as the next test shows.
    EXPECT_TRUE(Pump([] { return !std::filesystem::exists(DataFolder::Path() + "/_cache.bak"); }));
}

TEST_F(WorldsOnServer, ABackupIsUploadedOnceOrTriedThreeTimes)
{
    auto session = std::make_shared<WorldSnapshot>();
    WorldData world(1, 77, "Snow", session);
    auto backedUp = std::make_shared<WorldModel>();
    backedUp->Id = 999999; // the server has no such world
    backedUp->Backup(world.GetBakedData(false), session->Bake(), 3);
    ASSERT_TRUE(BackupData::Load());

    ExpectErrors(2); // the first two failures are logged
    WorldsModel::PushBackupData();
    // A retry waits for time to pass, so each round first lets the running request end and then
    // moves time on by a second. Ten rounds leave room for all three tries.
    for (int second = 0; second < 10; ++second) {
        Pump([] { return Http::WaitForInFlight(0.0); });
        AdvanceSeconds(1.0);
    }
    EXPECT_TRUE(BackupData::Load()) << "kept for a later try";
}

} // namespace
} // namespace palomir
