/*
 * Covers region merges, whole-file worlds and creation keys through the HTTP interface. The
 * fixture gives each test an owner and one world. Merge pushes a commit to the world named in the
 * shared member, and RegionFile looks up the manifest afresh and downloads what it names. Tests
 * that need another world assign that member first, so both helpers follow it.
 */
#include "tests/server/RegionFiles.h"
#include "tests/server/ServerFixture.h"

#include "foundation/codecs/ByteEncoder.h"

namespace palomir {

class Regions : public ServerFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it starts the server and the client that the next two lines
        // send requests through.
        ServerFixture::SetUp();
        owner = NewPlayer("owner");
        world = std::to_string(CreateWorld(owner, "Harbour"));
    }

    Answer Merge(const CommitBuilder& commit, const std::string& token = "")
    {
        // An empty token stands for the owner. The third value of the part is a file name, which
        // makes the commit a file upload instead of a text field.
        return PostForm("/api/v1/worlds/merge/region/" + world, token.empty() ? owner.token : token,
                        {{"file", commit.Sealed(), "commit"}});
    }

    nlohmann::json Manifest() { return Get("/api/v1/worlds/region/" + world, owner.token).Data(); }

    // The file a manifest entry names, for the region of chunk (x, z).
    std::string RegionFile(int32_t chunkX, int32_t chunkZ, const char* part = "region")
    {
        // Region coordinates are chunk coordinates shifted right by 3, with x in the high half.
        // Chunk (9, 17) lies in region (1, 2), whose key is 4294967298.
        const int64_t key =
            static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(chunkX >> 3)) << 32) |
                                 static_cast<uint32_t>(chunkZ >> 3));
        // Kept in a local because the loop holds a reference into it; a temporary would be gone
        // before the first pass.
        const auto manifest = Manifest();
        for (const auto& region : manifest["regions"]) {
            if (region["id"] == key && region.contains(part)) {
                return Fetch(region[part]["url"].get<std::string>()).body;
            }
        }
        // With no matching entry the result is empty, and WordAt then reads every cell as 0.
        return {};
    }

    Player owner;
    std::string world;
};

TEST_F(Regions, ZeroKeepsTheStoredWordAndAirIsStored)
{
    ASSERT_EQ(Merge(CommitBuilder().Cell(1, 2, 0, 5).Cell(1, 2, 3, 7)).status, 200);
    // This commit carries only three words: 0x8000, 0, 0. Cell 3 lies beyond its end and must keep
    // its 7, so a shorter chunk must not cut the stored one.
    ASSERT_EQ(Merge(CommitBuilder().Cell(1, 2, 0, 0x8000).Cell(1, 2, 2, 0)).status, 200);
    const auto file = RegionFile(1, 2);
    EXPECT_EQ(WordAt(file, 1, 2, 0), 0x8000);
    EXPECT_EQ(WordAt(file, 1, 2, 2), 0);
    EXPECT_EQ(WordAt(file, 1, 2, 3), 7);
    // The clock has not moved since the start, so both merges carry the same time.
    EXPECT_EQ(FileTime(file), START_MILLIS);
}

TEST_F(Regions, ARegionsAddressKeepsServingItsLatestData)
{
    Merge(CommitBuilder().Cell(-1, 0, 10, 3));
    // Copied before the second merge and fetched after it, so a device holding an old manifest
    // still gets the new data.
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
    // Compares the whole file, its time included; this holds because the clock stands still
    // between the two pushes.
    EXPECT_EQ(RegionFile(0, 0), once);
    EXPECT_EQ(MetaAt(RegionFile(0, 0, "metadata"), 0, 0, 4), "sign");
}

TEST_F(Regions, MetadataMergesPerCellAndEmptyDeletes)
{
    Merge(CommitBuilder().Meta(9, 17, 1, "a").Meta(9, 17, 2, "b"));
    // One region key in two records of one commit.
    Merge(CommitBuilder().Meta(9, 17, 1, "").Meta(9, 17, 3, "c"));
    const auto file = RegionFile(9, 17, "metadata");
    // nullopt differs from an empty string, so this shows that the cell's entry is gone and not
    // merely blank. Cell 2, which the second commit does not name, keeps its value.
    EXPECT_EQ(MetaAt(file, 9, 17, 1), std::nullopt);
    EXPECT_EQ(MetaAt(file, 9, 17, 2), "b");
    EXPECT_EQ(MetaAt(file, 9, 17, 3), "c");
    // Only metadata was pushed, so the manifest entry must not name a block file.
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
    // 32768 words take 65536 bytes, one more than a 16-bit length can hold. The largest even
    // length is 65534, or 32767 words, so index 32766 is the last one kept.
    EXPECT_EQ(ChunkBytes(file, 3, 3), 65534);
    EXPECT_EQ(WordAt(file, 3, 3, CELLS - 2), 1);
}

TEST_F(Regions, AVersionZeroWorldTakesARegionMerge)
{
    world = std::to_string(CreateWorld(owner, "Old", 0));
    // A layer has 256 cells, so 90 layers hold 90 * 256 = 23040 and the last valid index is 23039.
    EXPECT_EQ(Merge(CommitBuilder().Cell(0, 0, 23039, 2)).status, 200);
    // Its chunks are 90 cells high.
    EXPECT_EQ(Merge(CommitBuilder().Cell(0, 0, 23040, 2)).status, 400);
}

TEST_F(Regions, RulesAndCreaturesComeFromTheOwnerOnly)
{
    PostForm("/api/v1/worlds/update/" + world, owner.token, {{"world_setting", "2"}});
    const auto visitor = Login("visitor");
    // The owner's values go in first, so that an overwrite by the visitor would be visible.
    PostForm("/api/v1/worlds/merge/region/" + world, owner.token,
             {{"world_rule", "AAAA"}, {"creature", "mobs", "creature"}});
    // One form mixes what a visitor may not set with a commit that is accepted. The answer is
    // still 200: the rule and the creature are ignored without an error, and the cell is stored.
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
    // The merged file replaces the uploaded one and comes back byte for byte, still compressed.
    EXPECT_EQ(Fetch(record.Data()["path"]["url"].get<std::string>()).body, mergedFile);
    std::string md5;
    // The digest is taken over the compressed bytes, as stored. Two digits per byte keep leading
    // zeros: 9 becomes 09.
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

TEST_F(Regions, ACreationKeyFindsTheWorldItsFirstRequestMadeAndNeverOverwritesContent)
{
    // The lambda returns by value, so the JSON is copied out before the temporary answer that owns
    // it is destroyed.
    const auto create = [&](const std::string& key, const Player& who) {
        return PostForm("/api/v1/worlds", who.token,
                        {{"name", "Cabin"},
                         {"biome_name", "Land"},
                         {"seed", "77"},
                         {"serialize_version", "12"},
                         {"create_key", key}})
            .Data();
    };
    // The fill byte decides the content: equal fills give the same upload again, different fills
    // give other bytes under the same key.
    const auto upload = [&](const std::string& key, uint8_t fill) {
        const auto sealed = ByteEncoder::Compress(std::vector<uint8_t>(100, fill));
        return PostForm("/api/v1/worlds", owner.token,
                        {{"name", "Cabin"},
                         {"biome_name", "Land"},
                         {"world", std::string(sealed.begin(), sealed.end()), "world.wld"},
                         {"create_key", key}})
            .Data();
    };
    const auto ownWorlds = [&] {
        return Get("/api/v1/worlds?where=user_id+" + std::to_string(owner.id), owner.token)
            .Data()
            .size();
    };
    const size_t before = ownWorlds(); // the fixture's own world

    // The creation's answer was lost: the same request again, and then the device's own copy
    // uploaded with the same key, land in that one world.
    const auto made = create("k1", owner);
    EXPECT_EQ(create("k1", owner)["id"], made["id"]);
    const auto filled = upload("k1", 7);
    EXPECT_EQ(filled["id"], made["id"]);
    EXPECT_EQ(filled["serialize_version"], 0) << "now a whole-file world";
    EXPECT_EQ(filled["seed"], 77) << "the creation's seed stays";
    EXPECT_TRUE(filled.contains("path"));
    // The world already holds a file here, but the bytes are equal, so this counts as a repeat and
    // not as a conflict.
    EXPECT_EQ(upload("k1", 7)["id"], made["id"]) << "the same upload again";
    EXPECT_EQ(ownWorlds(), before + 1);

    // Other bytes under a key whose world already holds a file, or regions, make a world of
    // their own: what is stored is never replaced.
    const auto other = upload("k1", 9);
    EXPECT_NE(other["id"], made["id"]);
    // to_string turns the JSON number into its bare digits, which fit straight into the path.
    EXPECT_EQ(Fetch(Get("/api/v1/worlds/" + to_string(made["id"]), owner.token)
                        .Data()["path"]["url"]
                        .get<std::string>())
                  .body,
              Fetch(filled["path"]["url"].get<std::string>()).body);
    world = to_string(create("k2", owner)["id"]);
    ASSERT_EQ(Merge(CommitBuilder().Cell(0, 0, 5, 3)).status, 200);
    // The world under k2 holds a region but no file. That is content too, so the upload must land
    // elsewhere and the word 3 must survive.
    EXPECT_NE(to_string(upload("k2", 7)["id"]), world);
    EXPECT_EQ(WordAt(RegionFile(0, 0), 0, 0, 5), 3);
    // Four worlds beyond the first: the one under k1, the one for the other bytes, the one created
    // under k2 and the one its upload was diverted to.
    EXPECT_EQ(ownWorlds(), before + 4);

    // Keys belong to their player.
    const auto stranger = NewPlayer("stranger");
    EXPECT_NE(create("k1", stranger)["id"], made["id"]);

    const auto tooLong = PostForm("/api/v1/worlds", owner.token,
                                  {{"name", "Cabin"}, {"create_key", std::string(65, 'k')}});
    EXPECT_EQ(tooLong.status, 400);
}

} // namespace palomir
