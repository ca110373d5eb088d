/*
 * Parses a sample server reply into world records and checks three things in turn: a full reply,
 * replies with values missing or of the wrong kind, and the merge of a server record into one held
 * on the device. ServerWorld() gives the second and third checks a known good base, so they change
 * one value at a time and compare against the same expected results.
 */
#include "storage/worlds/WorldModel.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace palomir {
namespace {

Json ServerWorld()
{
    return Json::parse(R"({
        "id": 41, "name": "Harbour", "biome_name": "Snow", "seed": 1234, "user_id": 7,
        "user": {"name": "Ada"}, "thumbnail": {"url": {"small": "http://t/41.png"}},
        "spawn_point": "AAAgQQAAoEEAAIBC", "world_setting": 1, "owner_version": 3,
        "serialize_version": 10, "path": {"url": "http://d/41"},
        "world_user": {"data": {"url": "http://p/41"}}, "path_md5": "abc123",
        "is_share": 1, "is_liked": true, "updated_at": 1700000000, "liked_all": 12,
        "visited_all": 3400, "permission_key": "k1",
        "snapshots": [{"modify_snapshot": {"url": "http://s/1", "time": 5}}]
    })");
}

TEST(WorldModel, ReadsEveryFieldOfAServerWorld)
{
    const WorldModel w(ServerWorld());
    EXPECT_EQ(w.Id, 41);
    EXPECT_EQ(w.Name, "Harbour");
    EXPECT_EQ(w.BiomeName, "Snow");
    EXPECT_EQ(w.seed, 1234);
    EXPECT_EQ(w.OwnerId, 7);
    EXPECT_EQ(w.OwnerName, "Ada");
    EXPECT_EQ(w.ThumbnailMediumUrl, "http://t/41.png");
    EXPECT_EQ(w.WorldSetting, WorldPermissionSetting::ModifyByKey);
    EXPECT_EQ(w.ownerVersion, 3);
    EXPECT_EQ(w.serializeVersion, 10);
    EXPECT_EQ(w.DataUrl, "http://d/41");
    EXPECT_EQ(w.PlayerStateUrl, "http://p/41");
    EXPECT_EQ(w.DataChecksum, "abc123");
    EXPECT_TRUE(w.IsShare);
    EXPECT_TRUE(w.IsLiked);
    EXPECT_EQ(w.UpdatedTimestamp, 1700000000);
    EXPECT_EQ(w.LikeCount, 12);
    EXPECT_EQ(w.VisitedCount, 3400);
    EXPECT_EQ(w.permissionKey, "k1");
    ASSERT_TRUE(w.snapshots);
    EXPECT_EQ(w.snapshots->size(), 1u);
    EXPECT_EQ(w.LocalName(), "w41");
    // Three little-endian floats 10, 20, 64 in Base64.
    EXPECT_EQ(w.SpawnPointPos(), glm::vec3(10.0f, 20.0f, 64.0f));
}

TEST(WorldModel, MissingOrOddValuesGiveDefaultsAndTheRestStaysComplete)
{
    // "Default", an empty name and a missing name all become "Land". A name such as "Mars" passes
    // through as it is, so the reader does not check names against a list.
    const struct {
        const char* json;
        const char* biome;
    } biomes[] = {
        {R"({"biome_name": "Default"})", "Land"},
        {R"({"biome_name": ""})", "Land"},
        {R"({})", "Land"},
        {R"({"biome_name": "Mars"})", "Mars"},
    };
    for (const auto& c : biomes) {
        EXPECT_EQ(WorldModel(Json::parse(c.json)).BiomeName, c.biome) << c.json;
    }

    Json odd = ServerWorld();
    // Text where a number belongs reads as 0 and must not stop the reading: the visit count
    // further on still has to arrive as 3400.
    odd["updated_at"] = "2024-01-01 10:00:00";
    // Only the nested user name feeds OwnerName. The flat "user_name" is no fallback, so the owner
    // stays empty.
    odd.erase("user");
    odd["user_name"] = "Bob";
    odd["spawn_point"] = "";
    odd["snapshots"] = "none";
    const WorldModel w(odd);
    EXPECT_EQ(w.UpdatedTimestamp, 0);
    EXPECT_EQ(w.Name, "Harbour");
    EXPECT_EQ(w.VisitedCount, 3400);
    EXPECT_EQ(w.OwnerName, "");
    EXPECT_EQ(w.SpawnPointPos(), glm::vec3(0.0f));
    EXPECT_FALSE(w.snapshots);
}

TEST(WorldModel, MergeTakesTheServersFieldsButNotItsIdentityOrTime)
{
    WorldModel cached;
    cached.Id = 41;
    cached.Name = "Old name";
    cached.BiomeName = "Desert";
    // Later than the reply's 1700000000, so a merge that took over the server's time would show.
    cached.UpdatedTimestamp = 1800000000;
    cached.SpawnPoint = "kept";

    WorldModel noUrl(ServerWorld());
    // The data URL decides whether MergeRemoteData does anything; without one the whole record is
    // ignored.
    noUrl.DataUrl.clear();
    WorldModel unchanged = cached;
    unchanged.MergeRemoteData(noUrl);
    EXPECT_EQ(unchanged.Name, "Old name") << "a record without a data URL is a cached copy";

    WorldModel server(ServerWorld());
    server.Id = 99;
    cached.MergeRemoteData(server);
    EXPECT_EQ(cached.Name, "Harbour");
    EXPECT_EQ(cached.LikeCount, 12);
    EXPECT_EQ(cached.ThumbnailMediumUrl, "http://t/41.png");
    EXPECT_EQ(cached.serializeVersion, 10);
    EXPECT_EQ(cached.BiomeName, "Desert") << "only an empty biome name is taken";
    EXPECT_EQ(cached.Id, 41);
    EXPECT_EQ(cached.UpdatedTimestamp, 1800000000);
    EXPECT_EQ(cached.SpawnPoint, "kept");
    EXPECT_EQ(cached.DataUrl, "");
    EXPECT_FALSE(cached.IsLiked);
}

} // namespace
} // namespace palomir
