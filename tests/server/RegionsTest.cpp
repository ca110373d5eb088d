#include "tests/server/RegionFiles.h"
#include "tests/server/ServerFixture.h"

#include "foundation/codecs/ByteEncoder.h"

namespace palomir {

class Regions : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        owner = NewPlayer("owner");
        world = std::to_string(CreateWorld(owner, "Harbour"));
    }

    Answer Merge(const CommitBuilder& commit, const std::string& token = "")
    {
        return PostForm("/api/v1/worlds/merge/region/" + world, token.empty() ? owner.token : token,
                        {{"file", commit.Sealed(), "commit"}});
    }

    nlohmann::json Manifest() { return Get("/api/v1/worlds/region/" + world, owner.token).Data(); }

    // The file a manifest entry names, for the region of chunk (x, z).
    std::string RegionFile(int32_t chunkX, int32_t chunkZ, const char* part = "region")
    {
        const int64_t key =
            static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(chunkX >> 3)) << 32) |
                                 static_cast<uint32_t>(chunkZ >> 3));
        const auto manifest = Manifest();
        for (const auto& region : manifest["regions"]) {
            if (region["id"] == key && region.contains(part)) {
                return Fetch(region[part]["url"].get<std::string>()).body;
            }
        }
        return {};
    }

    Player owner;
    std::string world;
};

TEST_F(Regions, ZeroKeepsTheStoredWordAndAirIsStored)
{
    ASSERT_EQ(Merge(CommitBuilder().Cell(1, 2, 0, 5).Cell(1, 2, 3, 7)).status, 200);
    ASSERT_EQ(Merge(CommitBuilder().Cell(1, 2, 0, 0x8000).Cell(1, 2, 2, 0)).status, 200);
    const auto file = RegionFile(1, 2);
    EXPECT_EQ(WordAt(file, 1, 2, 0), 0x8000);
    EXPECT_EQ(WordAt(file, 1, 2, 2), 0);
    EXPECT_EQ(WordAt(file, 1, 2, 3), 7);
    EXPECT_EQ(FileTime(file), START_MILLIS);
}

TEST_F(Regions, ARegionsAddressKeepsServingItsLatestData)
{
    Merge(CommitBuilder().Cell(-1, 0, 10, 3));
    const auto url = Manifest()["regions"][0]["region"]["url"];
    clockMillis += 5000;
    Merge(CommitBuilder().Cell(-1, 0, 11, 4));
    const auto region = Manifest()["regions"][0];
    EXPECT_EQ(region["region"]["url"], url);
    EXPECT_EQ(region["region"]["time"], START_MILLIS + 5000);
    const auto file = Fetch(url.get<std::string>()).body;
    EXPECT_EQ(WordAt(file, -1, 0, 10), 3);
    EXPECT_EQ(WordAt(file, -1, 0, 11), 4);
}

TEST_F(Regions, ARepeatedPushDoesNoHarm)
{
    const auto commit = CommitBuilder().Cell(0, 0, 4, 9).Meta(0, 0, 4, "sign");
    ASSERT_EQ(Merge(commit).status, 200);
    const auto once = RegionFile(0, 0);
    ASSERT_EQ(Merge(commit).status, 200);
    EXPECT_EQ(RegionFile(0, 0), once);
    EXPECT_EQ(MetaAt(RegionFile(0, 0, "metadata"), 0, 0, 4), "sign");
}

TEST_F(Regions, MetadataMergesPerCellAndEmptyDeletes)
{
    Merge(CommitBuilder().Meta(9, 17, 1, "a").Meta(9, 17, 2, "b"));
    // One region key in two records of one commit.
    Merge(CommitBuilder().Meta(9, 17, 1, "").Meta(9, 17, 3, "c"));
    const auto file = RegionFile(9, 17, "metadata");
    EXPECT_EQ(MetaAt(file, 9, 17, 1), std::nullopt);
    EXPECT_EQ(MetaAt(file, 9, 17, 2), "b");
    EXPECT_EQ(MetaAt(file, 9, 17, 3), "c");
    EXPECT_FALSE(Manifest()["regions"][0].contains("region"));
}

TEST_F(Regions, AFullHighChunkIsCutAtTheLargestLengthThatFits)
{
    constexpr int CELLS = 128 * 256;
    CommitBuilder full;
    for (int i = 0; i < CELLS; ++i) {
        full.Cell(3, 3, i, 1);
    }
    ASSERT_EQ(Merge(full).status, 200);
    const auto file = RegionFile(3, 3);
    EXPECT_EQ(ChunkBytes(file, 3, 3), 65534);
    EXPECT_EQ(WordAt(file, 3, 3, CELLS - 2), 1);
}

TEST_F(Regions, AVersionZeroWorldTakesARegionMerge)
{
    world = std::to_string(CreateWorld(owner, "Old", 0));
    EXPECT_EQ(Merge(CommitBuilder().Cell(0, 0, 23039, 2)).status, 200);
    // Its chunks are 90 cells high.
    EXPECT_EQ(Merge(CommitBuilder().Cell(0, 0, 23040, 2)).status, 400);
}

TEST_F(Regions, RulesAndCreaturesComeFromTheOwnerOnly)
{
    PostForm("/api/v1/worlds/update/" + world, owner.token, {{"world_setting", "2"}});
    const auto visitor = Login("visitor");
    PostForm("/api/v1/worlds/merge/region/" + world, owner.token,
             {{"world_rule", "AAAA"}, {"creature", "mobs", "creature"}});
    EXPECT_EQ(PostForm("/api/v1/worlds/merge/region/" + world, visitor,
                       {{"world_rule", "BBBB"},
                        {"creature", "other", "creature"},
                        {"file", CommitBuilder().Cell(0, 0, 1, 1).Sealed(), "commit"}})
                  .status,
              200);
    const auto manifest = Manifest();
    EXPECT_EQ(manifest["world_rule"], "AAAA");
    EXPECT_EQ(Fetch(manifest["creature"]["url"].get<std::string>()).body, "mobs");
    EXPECT_EQ(WordAt(RegionFile(0, 0), 0, 0, 1), 1);
}

TEST_F(Regions, AWholeFileWorldIsStoredVerbatimWithItsDigest)
{
    const auto sealed = ByteEncoder::Compress(std::vector<uint8_t>(100, 7));
    const std::string file(sealed.begin(), sealed.end());
    const auto upload =
        PostForm("/api/v1/worlds", owner.token,
                 {{"name", "Made offline"}, {"biome_name", "Land"}, {"world", file, "world.wld"}});
    ASSERT_EQ(upload.status, 200);
    const auto id = std::to_string(upload.Data()["id"].get<int64_t>());
    EXPECT_EQ(upload.Data()["serialize_version"], 0);

    const auto merged = ByteEncoder::Compress(std::vector<uint8_t>(50, 9));
    const std::string mergedFile(merged.begin(), merged.end());
    ASSERT_EQ(PostForm("/api/v1/worlds/merge/" + id, owner.token,
                       {{"modify_count", "3"},
                        {"modify_snapshot", "x", id + ".ss"},
                        {"merged_world", mergedFile, id + ".wld"},
                        {"version", "1"},
                        {"last_merged_snapshot", "0"}})
                  .status,
              200);
    const auto record = Get("/api/v1/worlds/" + id + "?fields=id,path,path_md5", owner.token);
    EXPECT_EQ(Fetch(record.Data()["path"]["url"].get<std::string>()).body, mergedFile);
    std::string md5;
    for (auto byte : ByteEncoder::GetMD5(merged)) {
        md5 += fmt::format("{:02x}", byte);
    }
    EXPECT_EQ(record.Data()["path_md5"], md5);
    EXPECT_FALSE(record.Data().contains("snapshots"));

    // Migration pushes regions first, then upgrades; the old path stays.
    world = id;
    Merge(CommitBuilder().Cell(0, 0, 0, 1));
    PostForm("/api/v1/worlds/update/" + id, owner.token,
             {{"serialize_version", "2"}, {"seed", "5"}});
    EXPECT_TRUE(Get("/api/v1/worlds/" + id, owner.token).Data().contains("path"));
}

} // namespace palomir
