/*
 * Checks how a world's mobs are held in memory, written to a compressed file, cached on the device
 * and sent to the server. The fixture opens a world in the order the mob store depends on: the
 * handler reads the manifest, then the store starts with the creature url the handler found. From
 * there the tests spawn and despawn mobs, push through the handler and visit again to see what
 * comes back. The current world and the remembered pushes are static state, so teardown clears
 * them once the scene is gone.
 */
#include "storage/creatures/CreatureDataCentral.h"

#include "foundation/codecs/ByteEncoder.h"
#include "online/net/DataCenter.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "storage/format/RegionKey.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;

// Flattens the store region by region in the store's own order, so a comparison checks the order
// too. A region without mobs adds nothing, and positions are left out.
std::vector<std::tuple<int64_t, int32_t, uint16_t>> Records(const CreatureDataCentral& store)
{
    std::vector<std::tuple<int64_t, int32_t, uint16_t>> records;
    for (const auto& [key, list] : store.Regions()) {
        for (const auto& record : list) {
            records.emplace_back(key, record.instanceID, record.mobID);
        }
    }
    return records;
}

/// The player's own region world on the game's server, with its mob store in a world scene.
class Creatures : public OnlineFixture {
protected:
    void TearDown() override
    {
        // The scene goes first and gets a frame to finish, while the current world and its handler
        // are still in place.
        if (scene) {
            scene->Destroy();
            StepFrames(1);
        }
        WorldState::SetCurrent({}, nullptr);
        NeoWorldData::ForgetPushesForTests();
        OnlineFixture::TearDown();
    }

    std::string Caches() const { return folder.String() + "/NeoCache/"; }

    int CreateWorld() { return CreateServerWorld("Farm", "5", 12); }

    /// Opens the world as the game does: its handler reads the manifest, then the world scene
    /// starts the mob store.
    CreatureDataCentral& Visit(int id)
    {
        // A second visit replaces the first scene, so a store reference returned earlier must not
        // be used after this point.
        if (scene) {
            scene->Destroy();
            StepFrames(1);
        }
        handler = std::make_shared<NeoWorldData>(id, 5, "Land", CELLS, Caches());
        bool opened = false;
        handler->Open([&] { opened = true; });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(Pump([&] { return opened; }));
        WorldState::SetCurrent({id, true, 12, {}}, handler);
        scene = SceneObject::Create("World");
        auto& store = scene->AddComponent<CreatureDataCentral>();
        // The folder has to be set before Init, which starts the load that looks there for a
        // cache. The url and the flag come from the handler, so they are read after Open has
        // called back.
        store.cacheFolder = Caches();
        store.Init(id, handler->creatureDataUrl, handler->IsCreatureSourceKnown());
        EXPECT_TRUE(Pump([&] { return store.IsLoaded(); }));
        return store;
    }

    bool PushNow()
    {
        // Empty means no answer yet, which is kept apart from a refusal. If none comes, the wait
        // fails the test and the push counts as refused.
        std::optional<bool> result;
        handler->Push([&](bool accepted) { result = accepted; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    Ref<SceneObject> scene;
    std::shared_ptr<NeoWorldData> handler;
};

} // namespace

TEST(CreatureFile, IsATimeThenRegionGroupsOfEighteenByteRecords)
{
    CreatureData cow;
    cow.instanceID = 3;
    cow.position = {1.5f, 2.0f, -3.0f};
    cow.mobID = 7;
    const std::vector<CreatureRegion> regions{{RegionKey::Pack(1, 2), {cow}},
                                              {RegionKey::Pack(-1, 0), {}}};
    // The time 0x0102 takes eight bytes, lowest first. Pack(1, 2) is written as 2 then 1, four
    // bytes for either half, followed by a two-byte mob count. A mob takes 4 bytes of id, 12 of
    // position and 2 of mobID, so the whole is 8 + 10 + 18 + 10 = 46 bytes.
    const auto bytes = CreatureFile::Write(regions, 0x0102);
    const auto plain = ByteEncoder::Decompress(bytes);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, test::Hex("0201000000000000"
                                "0200000001000000 0100 03000000 0000c03f 00000040 000040c0 0700"
                                "00000000ffffffff 0000"));
    const auto read = CreatureFile::Read(bytes);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].second[0].position, cow.position);
    EXPECT_TRUE((*read)[1].second.empty());

    EXPECT_EQ(ByteEncoder::Decompress(CreatureFile::Write({}, 9))->size(), 8u);
    EXPECT_TRUE(CreatureFile::Read(CreatureFile::Write({}, 9))->empty());
    // Cut records, a cut header or a failed digest do not read.
    for (size_t cut : {1u, 5u, 12u}) {
        // Cutting 1 byte splits the last count, 5 reaches into the last key, and 12 takes the
        // empty group and the cow's mobID. Cutting exactly 10 would leave the bytes of a whole
        // one-region file, since no region count is stored.
        std::vector<uint8_t> shortened(plain->begin(), plain->end() - static_cast<ptrdiff_t>(cut));
        EXPECT_FALSE(CreatureFile::Read(ByteEncoder::Compress(shortened))) << cut;
    }
    auto damaged = bytes;
    damaged[0] ^= 1;
    EXPECT_FALSE(CreatureFile::Read(damaged));
}

TEST_F(Creatures, IdsCountUpPerRegionFromTheLargestLeft)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    scripted.SetOther(200, R"({"data":{"regions":[]}})");
    auto& store = Visit(3);
    EXPECT_TRUE(store.CanSave()); // a manifest without a creature file: no mobs yet
    // 4800 / 128 is 37.5, so the mob lands in region 37 on both axes.
    EXPECT_EQ(store.SpawnMobByEgg(1, {4800, 20, 4800}), 0);
    EXPECT_EQ(store.SpawnMobByEgg(1, {4801, 20, 4800}), 1);
    EXPECT_TRUE(store.DespawnMob(RegionKey::Pack(37, 37), 1));
    // Id 1 was just freed and 0 is the largest left, so 1 is given out again. An id tells apart
    // the mobs now in a region, not those that were there before.
    EXPECT_EQ(store.SpawnMobByEgg(2, {4802, 20, 4800}), 1);
    // 127 is the last block of region 0 and 128 the first of region 1, so both mobs get id 0, in
    // separate regions.
    EXPECT_EQ(store.SpawnMobByEgg(2, {127, 20, 0}), 0);
    EXPECT_EQ(store.SpawnMobByEgg(2, {128, 20, 0}), 0);
    // An unknown id in a known region and an unknown region both answer false.
    EXPECT_FALSE(store.DespawnMob(RegionKey::Pack(0, 0), 5));
    EXPECT_FALSE(store.DespawnMob(RegionKey::Pack(9, 9), 0));
    EXPECT_TRUE(store.DespawnMob(RegionKey::Pack(1, 0), 0));
    using R = std::tuple<int64_t, int32_t, uint16_t>;
    // Regions come in the order they were first used, (37, 37) before (0, 0), not sorted by key.
    // Region (1, 0) lost its one mob and gives no record.
    EXPECT_EQ(Records(store), (std::vector<R>{{RegionKey::Pack(37, 37), 0, 1},
                                              {RegionKey::Pack(37, 37), 1, 2},
                                              {RegionKey::Pack(0, 0), 0, 2}}));
}

TEST_F(Creatures, MobsAloneReachTheServerAndComeBackWithoutTheDeviceCache)
{
    const int id = CreateWorld();
    auto& store = Visit(id);
    store.SpawnMobByEgg(4, {4800, 30, 4800});
    store.SpawnMobByEgg(5, {4900, 30, 4700});
    EXPECT_NE(CreatureDataCentral::UnsentMark(id), 0);
    // No cell was edited: the mobs still go, and the mark goes once the server took them.
    ASSERT_TRUE(PushNow());
    EXPECT_EQ(CreatureDataCentral::UnsentMark(id), 0);
    const auto before = Records(store);

    // With the device folder gone, the second visit can get the mobs only through the url that the
    // manifest now carries.
    std::filesystem::remove_all(Caches());
    auto& again = Visit(id);
    EXPECT_FALSE(handler->creatureDataUrl.empty());
    EXPECT_TRUE(again.CanSave());
    EXPECT_EQ(Records(again), before);
}

TEST_F(Creatures, WithoutAValidCacheOrAReadManifestTheMobsAreNeitherCachedNorSent)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    scripted.SetOther(500, R"({"message":"down"})");
    // A damaged cache counts as none.
    Files::CreateFolder(Caches());
    Files::Write(CreatureDataCentral::CachePath(Caches(), 8), test::BytesOf("not a file"));
    // With the manifest unread, the empty list means unknown, not that the world has no mobs. A
    // manifest that was read but names no creature file does allow saving.
    auto& store = Visit(8);
    EXPECT_FALSE(store.CanSave());
    EXPECT_TRUE(store.Regions().empty());
    store.SpawnMobByEgg(1, {10, 10, 10});
    store.Commit();
    // The spawned mob stays in memory: Commit leaves even a damaged cache file byte for byte as it
    // was.
    EXPECT_EQ(*Files::Read(CreatureDataCentral::CachePath(Caches(), 8)),
              test::BytesOf("not a file"));
    EXPECT_FALSE(store.BytesForPush().has_value());

    // A valid cache is used as it is, and the server is not asked for the file.
    scripted.SetOther(200, R"({"data":{"creature":{"url":"http://127.0.0.1:1/never"}}})");
    CreatureData cow;
    cow.mobID = 9;
    Files::Write(CreatureDataCentral::CachePath(Caches(), 9),
                 CreatureFile::Write({{RegionKey::Pack(0, 0), {cow}}}, 1));
    auto& cached = Visit(9);
    EXPECT_TRUE(cached.CanSave());
    ASSERT_EQ(Records(cached).size(), 1u);
    EXPECT_EQ(std::get<2>(Records(cached)[0]), 9);
}

} // namespace palomir
