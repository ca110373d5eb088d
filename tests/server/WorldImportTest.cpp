// A new server holds the worlds baked for it: the import, and the event course as it ships.
#include "tests/server/RegionFiles.h"
#include "tests/server/ServerFixture.h"

#include "platform/Image.h"
#include "storage/world/WorldRule.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace palomir {

namespace {

// The event test also writes this id out as digits in its query, so the two must change together.
constexpr int64_t EVENT_WORLD_ID = 15283083;
// Cells along each horizontal side of a chunk; LAYER is one full horizontal slice of it, 16 * 16 =
// 256.
constexpr int CHUNK = 16;
constexpr int LAYER = 256;
// Keeps the low 11 bits of a stored word, which hold the block id. A word of 2329 is 2048 + 281
// and masks to id 281, so a comparison ignores what the higher bits carry.
constexpr uint16_t ID_BITS = 2047;
/// The gallery's own query for a page of its first list: the worlds this game can open.
constexpr const char* GALLERY_PAGE =
    "/api/v1/worlds?limit=50&page=1&order_by=updated_at+desc&type=client_updated&where_less="
    "serialize_version+9&with=user+id,name-world_user+unique_id,user_id,world_id,data";

// The directories come first because an output stream does not create them, and binary mode keeps
// line-end bytes in a sealed commit from being translated on Windows.
void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The chunk of a world cell and the cell's index in it.
struct Place {
    int chunkX = 0;
    int chunkZ = 0;
    int index = 0;
};

// Within a chunk z runs fastest, then x, then y. Cell (4801, 20, 4802) lies in chunk (300, 300) at
// local x 1 and z 2, so its index is 2 + 16 * 1 + 256 * 20 = 5138. Pass only x and z of zero or
// more: integer division rounds toward zero, so -1 would land in chunk 0 with a negative local
// position.
Place PlaceOf(glm::ivec3 cell)
{
    const int chunkX = cell.x / CHUNK;
    const int chunkZ = cell.z / CHUNK;
    return {chunkX, chunkZ,
            (cell.z - chunkZ * CHUNK) + CHUNK * (cell.x - chunkX * CHUNK) + LAYER * cell.y};
}

} // namespace

// Fixture for tests that need baked worlds on disk before the server runs. Its SetUp does not call
// the base SetUp; a test fills or replaces importDir, then calls StartServer, and only then
// creates players.
class WorldImport : public ServerFixture {
protected:
    void SetUp() override
    {
        importDir = (folder.Path() / "baked").string();
        // The server starts in each test, once its baked worlds are in place.
    }

    // Each baked world is a directory of its own, named by the stem, so two worlds in one test
    // need different stems. The region bytes are written as given, which lets a test bake a
    // damaged file.
    void Bake(const std::string& stem, const nlohmann::json& record, const std::string& regions)
    {
        WriteFile(std::filesystem::path(importDir) / stem / "world.json", record.dump());
        WriteFile(std::filesystem::path(importDir) / stem / "regions.bin", regions);
    }

    // Describes a shared, view-only world: is_share 1 lets a visitor find it in a list, and
    // world_setting 0 makes a visitor's merge fail. Tests that need other counts change the
    // returned object before baking it.
    nlohmann::json Record(int64_t id, const std::string& name) const
    {
        return {{"id", id},
                {"owner", {{"key", "showcase"}, {"name", "Palomir Team"}}},
                {"name", name},
                {"biome_name", "Flat"},
                {"serialize_version", 10},
                {"world_setting", 0},
                {"is_share", 1},
                {"visited_all", 120}};
    }

    // Asks the list with a filter on the id, so a world that does not exist gives an empty list
    // and then a null value. Callers test is_object() before they read fields.
    nlohmann::json FindWorld(const Player& visitor, int64_t id)
    {
        const Answer answer = Get("/api/v1/worlds?where=id+" + std::to_string(id), visitor.token);
        EXPECT_EQ(answer.status, 200);
        return answer.Data().empty() ? nlohmann::json() : answer.Data()[0];
    }

    /// The stored word and metadata of a world cell, from the files the manifest names.
    std::pair<uint16_t, std::optional<std::string>> CellOf(const Player& visitor, int64_t id,
                                                           glm::ivec3 cell)
    {
        const Place place = PlaceOf(cell);
        // A region covers 8 by 8 chunks, and its id packs region x into the high 32 bits and
        // region z into the low 32. Chunk (300, 300) is in region (37, 37), as 300 >> 3 is 37,
        // which gives 37 * 4294967296 + 37 = 158913789989. The casts through uint32_t keep the
        // sign bits of a negative z from spilling into the x half.
        const int64_t key = static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(place.chunkX >> 3)) << 32) |
            static_cast<uint32_t>(place.chunkZ >> 3));
        // Files are kept per world and region, so a scan over many cells downloads them once. A
        // cell read again after a merge would still show the earlier bytes.
        auto& files = regionFiles[{id, key}];
        if (!files.first) {
            // Set before the manifest is searched, so a region that the manifest does not list is
            // also looked up only once.
            files.first = true;
            const auto manifest =
                Get("/api/v1/worlds/region/" + std::to_string(id), visitor.token).Data();
            for (const auto& region : manifest["regions"]) {
                if (region["id"] != key) {
                    continue;
                }
                if (region.contains("region")) {
                    files.second.first = Fetch(region["region"]["url"].get<std::string>()).body;
                }
                if (region.contains("metadata")) {
                    files.second.second = Fetch(region["metadata"]["url"].get<std::string>()).body;
                }
            }
        }
        // A region without a block file reads as word 0, and one without a metadata file as no
        // metadata, so callers need no separate case for empty land.
        const auto& [blocks, metadata] = files.second;
        return {blocks.empty() ? uint16_t{0}
                               : WordAt(blocks, place.chunkX, place.chunkZ, place.index),
                metadata.empty() ? std::nullopt
                                 : MetaAt(metadata, place.chunkX, place.chunkZ, place.index)};
    }

    /// The block and metadata files of each region read so far.
    std::map<std::pair<int64_t, int64_t>, std::pair<bool, std::pair<std::string, std::string>>>
        regionFiles;
};

TEST_F(WorldImport, ANewServerHoldsItsBakedWorldsUnderTheGamesOwnAccount)
{
    const Place sign = PlaceOf({4801, 20, 4802});
    Bake("harbour", Record(1, "Harbour"),
         CommitBuilder()
             .Cell(sign.chunkX, sign.chunkZ, sign.index, 280)
             .Meta(sign.chunkX, sign.chunkZ, sign.index, "Welcome")
             .Sealed());
    StartServer();
    const Player visitor = NewPlayer("visitor");
    const auto world = FindWorld(visitor, 1);
    // Stops the test here if the world was not imported, since the checks below index into its
    // fields.
    ASSERT_TRUE(world.is_object());
    EXPECT_EQ(world["name"], "Harbour");
    EXPECT_EQ(world["user"]["name"], "Palomir Team");
    EXPECT_EQ(world["visited_all"], 120);
    EXPECT_EQ(world["is_share"], 1);
    EXPECT_NE(world["user_id"], visitor.id);
    // Reads the cell back through the manifest and the file addresses, so this covers the served
    // files and not just the world's row.
    const auto [word, meta] = CellOf(visitor, 1, {4801, 20, 4802});
    EXPECT_EQ(word, 280);
    EXPECT_EQ(meta, "Welcome");
    // The game's account takes no changes from a visitor of a view-only world.
    EXPECT_EQ(PostForm("/api/v1/worlds/merge/region/1", visitor.token,
                       {{"file", CommitBuilder().Cell(sign.chunkX, sign.chunkZ, 0, 5).Sealed(),
                         "commit"}})
                  .status,
              403);
}

TEST_F(WorldImport, EachWorldIsImportedOnceAndADamagedOneIsSkipped)
{
    // The damaged world sorts first by name, so an import that went by name and gave up at the
    // first failure would lose world 8 too.
    Bake("a-broken", Record(7, "Broken"), "not a commit");
    Bake("b-meadow", Record(8, "Meadow"), CommitBuilder().Cell(300, 300, 0, 3).Sealed());
    StartServer();
    // The second start finds the same baked directory beside a server that already holds world 8.
    StopServer();
    StartServer();
    const Player visitor = NewPlayer("visitor");
    EXPECT_FALSE(FindWorld(visitor, 7).is_object());
    EXPECT_TRUE(FindWorld(visitor, 8).is_object());
    const Answer shared = Get("/api/v1/worlds?where=is_share+1", visitor.token);
    // Counts the shared worlds instead of looking up id 8, so a second copy under another id would
    // show as 2.
    EXPECT_EQ(shared.Data().size(), 1u);
}

TEST_F(WorldImport, BakedWorldsTrendByTheirCountsUntilNewerVisitsOutweighThem)
{
    // The name serves as the directory stem too, so each call needs a different name.
    const auto bake = [&](int64_t id, const std::string& name, int visits, int likes) {
        nlohmann::json record = Record(id, name);
        record["visited_all"] = visits;
        record["liked_all"] = likes;
        Bake(name, record, CommitBuilder().Cell(300, 300, 0, 3).Sealed());
    };
    // The expected order is ids 2, 3, 1, which sorting by id in either direction would not
    // produce.
    bake(1, "Quiet", 5, 0);
    bake(2, "Busy", 120, 10);
    bake(3, "Middle", 40, 2);
    StartServer();
    const Player visitor = NewPlayer("visitor");
    // Sends the query anew at each call, so the same helper shows the order before and after the
    // clock moves.
    const auto names = [&] {
        std::vector<std::string> order;
        const Answer answer = Get("/api/v1/worlds?order_by=trending+desc", visitor.token);
        for (const auto& world : answer.Data()) {
            order.push_back(world["name"].get<std::string>());
        }
        return order;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Busy", "Middle", "Quiet"}));

    // Weeks later one visit of today outweighs every baked count.
    constexpr int64_t MONTH_SECONDS = 30 * 24 * 60 * 60;
    SetClockSeconds(clockMillis / 1000 + MONTH_SECONDS);
    // Quiet has the lowest baked counts, 5 visits and no likes, so only the new visit can put it
    // in front.
    EXPECT_EQ(Put("/api/v1/worlds/visit/1", visitor.token).status, 200);
    EXPECT_EQ(names().front(), "Quiet");
}

/// The event course as the build bakes it, against the facts the event relies on.
TEST_F(WorldImport, TheEventCourseShipsAsTheEventNeedsIt)
{
    // Reads the worlds that the build produced in place of ones baked by the test.
    importDir = std::string(PALOMIR_BAKED_DIR) + "/worlds";
    StartServer();
    const Player visitor = NewPlayer("racer");
    // The query the event button sends.
    const Answer found = Get(
        "/api/v1/worlds?limit=1&where_less=serialize_version+18&where=id+15283083", visitor.token);
    ASSERT_EQ(found.status, 200);
    ASSERT_EQ(found.Data().size(), 1u);
    const auto world = found.Data()[0];
    EXPECT_EQ(world["is_share"], 1);
    EXPECT_EQ(world["world_setting"], 0);
    // The gallery query asks for at most version 9, so 10 or more keeps the course out of that
    // list, while 18 is the highest that the event button's query accepts.
    EXPECT_GE(world["serialize_version"].get<int>(), 10);
    EXPECT_LE(world["serialize_version"].get<int>(), 18);

    const auto manifest =
        Get("/api/v1/worlds/region/" + std::to_string(EVENT_WORLD_ID), visitor.token).Data();
    const auto rule = WorldRule::FromBase64(manifest["world_rule"].get<std::string>());
    ASSERT_TRUE(rule.has_value());
    for (const WorldRuleFlags flag :
         {WorldRuleFlags::BuildPermission, WorldRuleFlags::DestructPermission,
          WorldRuleFlags::FlyPermission, WorldRuleFlags::FallingSupport}) {
        // The printed number tells which flag of the loop failed.
        EXPECT_TRUE(rule->CheckRule(flag)) << static_cast<int>(flag);
    }

    constexpr uint16_t GIFT_BOX = 281;
    const auto [gift, giftMeta] = CellOf(visitor, EVENT_WORLD_ID, {4978, 104, 4613});
    // Only the id is compared, so the upper bits of the word may differ; the metadata must exist,
    // but its content is not checked.
    EXPECT_EQ(gift & 2047, GIFT_BOX);
    EXPECT_TRUE(giftMeta.has_value());
    // Both tracks restart on one platform.
    for (const glm::ivec3 under : {glm::ivec3(4841, 14, 4608), glm::ivec3(4841, 14, 4607)}) {
        // The two cells touch but lie in different regions: z 4608 is chunk 288 in region 36, and
        // z 4607 is chunk 287 in region 35. Checking both therefore reads two sets of files.
        const uint16_t word = CellOf(visitor, EVENT_WORLD_ID, under).first;
        EXPECT_NE(word & 2047, 0) << under.z;
        // The two cells above the platform must be empty, so that a player has room to stand.
        EXPECT_EQ(CellOf(visitor, EVENT_WORLD_ID, under + glm::ivec3(0, 1, 0)).first & 2047, 0);
        EXPECT_EQ(CellOf(visitor, EVENT_WORLD_ID, under + glm::ivec3(0, 2, 0)).first & 2047, 0);
    }
    // The spawn point is at the start, and a keyword block near it holds the course's settings.
    const glm::ivec3 spawn = rule->SpawnPosition();
    // Measures only the horizontal distance; the height of the spawn point plays no part here.
    EXPECT_LT(glm::length(glm::vec2(spawn.x - 4841, spawn.z - 4608)), 8.0f);
    bool keywordFound = false;
    // Searches the square of 17 by 17 cells one level below the spawn point, and both loops end as
    // soon as the block is found.
    for (int dx = -8; dx <= 8 && !keywordFound; ++dx) {
        for (int dz = -8; dz <= 8 && !keywordFound; ++dz) {
            const auto [word, meta] =
                CellOf(visitor, EVENT_WORLD_ID, spawn + glm::ivec3(dx, -1, dz));
            constexpr uint16_t KEYWORD = 284;
            if ((word & 2047) == KEYWORD && meta) {
                // Both names must occur in the same block's metadata. A keyword block that lacks
                // one of them leaves the flag false, and the search goes on.
                keywordFound = meta->find("\"giftBoxCount\"") != std::string::npos &&
                               meta->find("\"milestoneDef\"") != std::string::npos;
            }
        }
    }
    EXPECT_TRUE(keywordFound);
}

/// The showcase as the build bakes it: what a newcomer's gallery shows on a new server.
class Showcase : public WorldImport {
protected:
    void SetUp() override
    {
        // Must run first, because it points importDir at the test's own folder and the next line
        // replaces that with the build's output. In the other order the server would start without
        // the baked worlds.
        WorldImport::SetUp();
        importDir = std::string(PALOMIR_BAKED_DIR) + "/worlds";
        StartServer();
        visitor = NewPlayer("newcomer");
        const Answer page = Get(GALLERY_PAGE, visitor.token);
        // GoogleTest does not run the test body after a fatal failure in SetUp, so the tests can
        // rely on a page having been read.
        ASSERT_EQ(page.status, 200);
        worlds = page.Data();
    }

    Player visitor;
    // One gallery page of at most 50 worlds, read once before each test and then looped over.
    nlohmann::json worlds;
};

TEST_F(Showcase, ADozenWorldsOfTheGamesOwnCoverEveryBiomeVersionAndAccess)
{
    EXPECT_GE(worlds.size(), 12u);
    std::set<std::string> biomes;
    std::set<std::string> owners;
    std::set<int> versions;
    std::set<int> settings;
    bool defaultRecentEntry = false;
    bool botsCome = false;
    for (const auto& world : worlds) {
        const int setting = world["world_setting"].get<int>();
        biomes.insert(world["biome_name"].get<std::string>());
        owners.insert(world["user"]["name"].get<std::string>());
        versions.insert(world["serialize_version"].get<int>());
        settings.insert(setting);
        EXPECT_EQ(world["is_share"], 1) << world["name"];
        defaultRecentEntry |= world["id"] == 1;
        // Bots visit a world that is not open to all once it has a hundred visits.
        botsCome |= setting == 0 && world["visited_all"].get<int>() >= 100;
    }
    // Whole sets are compared, so an unexpected biome fails as surely as a missing one. The same
    // holds for the owners, versions and settings below.
    EXPECT_EQ(biomes, (std::set<std::string>{"Desert", "Flat", "Land", "Mars", "Snow"}));
    EXPECT_EQ(owners, (std::set<std::string>{"Palomir Builders", "Palomir Team"}));
    EXPECT_EQ(versions, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(settings, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(defaultRecentEntry) << "a new player's recent list holds world 1";
    EXPECT_TRUE(botsCome);
}

TEST_F(Showcase, EachWorldHasAPictureOfItsLand)
{
    for (const auto& world : worlds) {
        ASSERT_TRUE(world.contains("thumbnail")) << world["name"];
        const Answer file = Fetch(world["thumbnail"]["url"]["small"].get<std::string>());
        ASSERT_EQ(file.status, 200);
        const auto picture =
            Image::Decode({reinterpret_cast<const uint8_t*>(file.body.data()), file.body.size()});
        ASSERT_TRUE(picture.has_value()) << world["name"];
        EXPECT_EQ(picture->width, 400) << "as wide as an owner's upload";
        // A drawn world, not a flat fill: sky above, land below, many colours between.
        std::set<uint32_t> colours;
        // Looks at every seventh pixel of four bytes each, a step of 28 bytes; the bound keeps a
        // whole pixel within the buffer.
        for (size_t i = 0; i + 3 < picture->pixels.size(); i += 4 * 7) {
            // Each channel keeps its top 4 bits, so near shades count as one: red 200 and red 207
            // both become 12. Slight noise on a flat fill therefore adds few colours.
            colours.insert(static_cast<uint32_t>(picture->pixels[i] >> 4) << 8 |
                           static_cast<uint32_t>(picture->pixels[i + 1] >> 4) << 4 |
                           static_cast<uint32_t>(picture->pixels[i + 2] >> 4));
        }
        EXPECT_GT(colours.size(), 100u) << world["name"];
    }
}

TEST_F(Showcase, AVisitorAppearsInDaylightOnTheWorldsOwnGroundWithRoomToStand)
{
    for (const auto& world : worlds) {
        const int64_t id = world["id"].get<int64_t>();
        const auto manifest =
            Get("/api/v1/worlds/region/" + std::to_string(id), visitor.token).Data();
        const auto rule = WorldRule::FromBase64(manifest["world_rule"].get<std::string>());
        ASSERT_TRUE(rule.has_value()) << world["name"];
        // In daylight: after seven and before five on the rule panel's clock.
        EXPECT_GT(rule->StartGameDayTime() * 24.0f, 7.0f) << world["name"];
        // The stored time is a fraction of a day, so 0.5 means 12 o'clock and passes both limits.
        EXPECT_LT(rule->StartGameDayTime() * 24.0f, 17.0f) << world["name"];
        const glm::ivec3 spawn = rule->SpawnPosition();
        // A region without block data reads as 0, so the block underfoot must be stored in the
        // world's own files.
        EXPECT_NE(CellOf(visitor, id, spawn - glm::ivec3(0, 1, 0)).first & ID_BITS, 0)
            << world["name"] << " has a laid path or pad under its spawn";
        // Checks the spawn cell itself and the one above it, the space a standing player fills.
        for (const int up : {0, 1}) {
            EXPECT_EQ(CellOf(visitor, id, spawn + glm::ivec3(0, up, 0)).first & ID_BITS, 0)
                << world["name"] << " at " << up;
        }
    }
}

TEST_F(Showcase, AServerThatHoldsItKeepsWhatPlayersDidThere)
{
    // Taken before the like, so the test does not depend on the count that the build gave the
    // world.
    const auto likes = FindWorld(visitor, 1)["liked_all"].get<int>();
    ASSERT_EQ(Put("/api/v1/worlds/like/1", visitor.token).status, 200);
    StopServer();
    StartServer();
    const Player again = NewPlayer("newcomer");
    // Importing the world again over the stored one would bring back the baked count and lose the
    // like.
    EXPECT_EQ(FindWorld(again, 1)["liked_all"], likes + 1);
    EXPECT_EQ(Get(GALLERY_PAGE, again.token).Data().size(), worlds.size());
}

} // namespace palomir
