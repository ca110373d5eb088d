/*
 * Runs the server's world routes over HTTP, from creation and listing through updates, key resets,
 * likes and visits to deletion. In most tests an owner creates worlds and changes them by form
 * posts, and a second login reads what other players get to see. Worlds start unshared, so tests
 * that need a visitor to list or like one post is_share first. Trending is checked both as plain
 * arithmetic on the score function and through the list's order after the clock has moved.
 */
#include "tests/server/ServerFixture.h"

#include "server/TrendingScore.h"

namespace palomir {

using Worlds = ServerFixture;

namespace {

// Keeps the order of the answer, so comparing the result checks the sorting as well as which
// worlds are present.
std::vector<int64_t> Ids(const nlohmann::json& worlds)
{
    std::vector<int64_t> ids;
    for (const auto& world : worlds) {
        ids.push_back(world["id"].get<int64_t>());
    }
    return ids;
}

} // namespace

TEST_F(Worlds, ANewRegionWorldHasNoPathAndAnEmptyManifest)
{
    const auto owner = NewPlayer("owner");
    // Form values travel as text, and the answer must give them back as numbers: "-7" becomes -7.
    const auto created = PostForm(
        "/api/v1/worlds", owner.token,
        {{"name", "Harbour"}, {"biome_name", "Snow"}, {"seed", "-7"}, {"serialize_version", "12"}});
    ASSERT_EQ(created.status, 200);
    const auto& world = created.Data();
    EXPECT_EQ(world["name"], "Harbour");
    EXPECT_EQ(world["seed"], -7);
    EXPECT_EQ(world["serialize_version"], 12);
    EXPECT_EQ(world["is_share"], 0);
    EXPECT_EQ(world["is_liked"], false);
    EXPECT_EQ(world["user"]["id"], owner.id);
    // Values that a new world does not have yet are left out of the answer instead of being sent
    // as null, so a reader has to test for the key.
    EXPECT_FALSE(world.contains("path"));
    EXPECT_FALSE(world.contains("thumbnail"));
    EXPECT_FALSE(world.contains("spawn_point"));
    EXPECT_FALSE(world["permission_key"].get<std::string>().empty());
    const auto id = world["id"].get<int64_t>();
    const auto manifest = Get("/api/v1/worlds/region/" + std::to_string(id), owner.token);
    ASSERT_EQ(manifest.status, 200);
    // Before the first merge the manifest still answers with 200 and an empty region list, not
    // with an error.
    EXPECT_EQ(manifest.Data()["regions"], nlohmann::json::array());
    EXPECT_FALSE(manifest.Data().contains("world_rule"));
    EXPECT_FALSE(manifest.Data().contains("creature"));
}

TEST_F(Worlds, APlayersOwnListIsWholeAndTheGalleryShowsSharedWorldsOnly)
{
    const auto owner = NewPlayer("owner");
    // Chosen to exceed the limit of 10 in the query below, so that a list cut at the limit would
    // fail.
    constexpr int WORLDS = 12;
    std::vector<int64_t> created;
    created.reserve(WORLDS);
    for (int i = 0; i < WORLDS; ++i) {
        created.push_back(CreateWorld(owner, "World " + std::to_string(i), 8));
    }
    // Asks for 10 rows yet expects all 12, because the filter names the asking player's own id.
    const auto own = Get("/api/v1/worlds?limit=10&with=world_user+id,user_id,world_id,data&fields="
                         "id,name&type=client_updated&where_less=serialize_version+89&where="
                         "user_id+" +
                             std::to_string(owner.id),
                         owner.token);
    ASSERT_EQ(own.status, 200);
    EXPECT_EQ(own.Data().size(), size_t{WORLDS});

    PostForm("/api/v1/worlds/update/" + std::to_string(created[3]), owner.token,
             {{"is_share", "1"}});
    const auto visitor = Login("visitor");
    const auto gallery = Get("/api/v1/worlds?limit=40&page=1&order_by=updated_at+desc&type="
                             "client_updated&where_less=serialize_version+9",
                             visitor);
    ASSERT_EQ(gallery.status, 200);
    // The worlds were created with version 8 and pass the gallery's upper bound of 9, so sharing
    // alone decides that one of the twelve appears.
    EXPECT_EQ(Ids(gallery.Data()), std::vector<int64_t>{created[3]});
    // The owner's answer carries the key, but a visitor's list must not, even for a shared world.
    EXPECT_FALSE(gallery.Data()[0].contains("permission_key"));
}

TEST_F(Worlds, TheChosenListHoldsSharedWorldsTheOperatorChose)
{
    const auto owner = NewPlayer("owner");
    const auto shared = CreateWorld(owner, "Shared");
    const auto hidden = CreateWorld(owner, "Hidden");
    PostForm("/api/v1/worlds/update/" + std::to_string(shared), owner.token, {{"is_share", "1"}});
    EXPECT_TRUE(server.ChooseWorld(shared, true));
    // Choosing an unshared world succeeds, but the list still leaves it out; being chosen does not
    // make a world visible.
    EXPECT_TRUE(server.ChooseWorld(hidden, true));
    // An id that belongs to no world is reported by the return value.
    EXPECT_FALSE(server.ChooseWorld(12345, true));
    const auto chosen = Get("/api/v1/worlds?chosen=1", Login("visitor"));
    EXPECT_EQ(Ids(chosen.Data()), std::vector<int64_t>{shared});
}

TEST_F(Worlds, ClausesBindTheirValuesAndPagesCountFromOne)
{
    const auto owner = NewPlayer("owner");
    std::vector<int64_t> ids;
    // One version on each side of the bound and one exactly on it: at most 9 must give two worlds,
    // and exactly 10 must give one.
    for (int version : {8, 9, 10}) {
        const auto id = CreateWorld(owner, "V" + std::to_string(version), version);
        PostForm("/api/v1/worlds/update/" + std::to_string(id), owner.token, {{"is_share", "1"}});
        ids.push_back(id);
    }
    const auto visitor = Login("visitor");
    // "+" may arrive as a space, and where_less means at most.
    const auto atMost9 = Get("/api/v1/worlds?where_less=serialize_version%209", visitor);
    EXPECT_EQ(atMost9.Data().size(), 2u);
    const auto exact = Get("/api/v1/worlds?where=serialize_version+10", visitor);
    EXPECT_EQ(Ids(exact.Data()), std::vector<int64_t>{ids[2]});

    // All three share one update second: ties break by id.
    std::vector<int64_t> sorted = ids;
    // Sorted here so that the test does not assume that ids are handed out in rising order.
    std::sort(sorted.begin(), sorted.end());
    const auto page1 = Get("/api/v1/worlds?limit=2&page=1&order_by=updated_at+asc", visitor);
    // With two rows to a page, page 2 skips the first two worlds and holds only the third.
    const auto page2 = Get("/api/v1/worlds?limit=2&page=2&order_by=updated_at+asc", visitor);
    EXPECT_EQ(Ids(page1.Data()), (std::vector<int64_t>{sorted[0], sorted[1]}));
    EXPECT_EQ(Ids(page2.Data()), std::vector<int64_t>{sorted[2]});

    const auto search =
        Get("/api/v1/worlds?field_search=name&keyword=V1&order_by=updated_at+desc", visitor);
    // The keyword V1 finds the world named V10, so the search matches part of a name; V8 and V9 do
    // not contain it.
    EXPECT_EQ(Ids(search.Data()), std::vector<int64_t>{ids[2]});
    const auto recent =
        Get("/api/v1/worlds?where_in=id+" + std::to_string(ids[0]) + "," + std::to_string(ids[1]),
            visitor);
    EXPECT_EQ(recent.Data().size(), 2u);
    // An empty id list must match nothing. Dropping the clause instead would return all the shared
    // worlds.
    EXPECT_EQ(Get("/api/v1/worlds?where_in=id+", visitor).Data(), nlohmann::json::array());
}

TEST_F(Worlds, AnUpdateChangesOnlyTheFieldsSent)
{
    const auto owner = NewPlayer("owner");
    const auto id = std::to_string(CreateWorld(owner, "Harbour"));
    // A snapshot to compare with, so the test does not need to know the default values.
    const auto before = Get("/api/v1/worlds/" + id, owner.token).Data();
    ASSERT_EQ(PostForm("/api/v1/worlds/update/" + id, owner.token, {{"world_setting", "2"}}).status,
              200);
    const auto after = Get("/api/v1/worlds/" + id, owner.token).Data();
    EXPECT_EQ(after["world_setting"], 2);
    EXPECT_EQ(after["name"], before["name"]);
    EXPECT_EQ(after["is_share"], before["is_share"]);
    EXPECT_EQ(after["seed"], before["seed"]);
    // The settings used in these tests run from 0 to 2, and 3 is refused as a bad request.
    EXPECT_EQ(PostForm("/api/v1/worlds/update/" + id, owner.token, {{"world_setting", "3"}}).status,
              400);
}

TEST_F(Worlds, EachThumbnailUploadGetsANewAddress)
{
    const auto owner = NewPlayer("owner");
    const auto id = std::to_string(CreateWorld(owner, "Harbour"));
    std::string urls[2];
    for (int i = 0; i < 2; ++i) {
        // The content differs in each round, so the fetch below shows that the address leads to
        // the newest upload.
        const auto picture = "jpeg-" + std::to_string(i);
        const auto answer = PostForm("/api/v1/worlds/update/" + id, owner.token,
                                     {{"thumbnail", picture, "thumbnail_" + id + ".jpg"},
                                      {"spawn_point", "AAAAAAAAAAAAAAAA"}});
        ASSERT_EQ(answer.status, 200);
        urls[i] = answer.Data()["thumbnail"]["url"]["small"].get<std::string>();
        // Fetched inside the loop because the first address stops answering once the second upload
        // replaces it.
        EXPECT_EQ(Fetch(urls[i]).body, picture);
        EXPECT_EQ(answer.Data()["spawn_point"], "AAAAAAAAAAAAAAAA");
    }
    EXPECT_NE(urls[0], urls[1]);
    // The replaced picture is gone, not merely unlinked from the world.
    EXPECT_EQ(Fetch(urls[0]).status, 404);
}

TEST_F(Worlds, AKeyResetRetiresTheOldKey)
{
    const auto owner = NewPlayer("owner");
    const auto id = std::to_string(CreateWorld(owner, "Harbour"));
    PostForm("/api/v1/worlds/update/" + id, owner.token, {{"world_setting", "1"}});
    const auto oldKey =
        Get("/api/v1/worlds/" + id, owner.token).Data()["permission_key"].get<std::string>();
    const auto visitor = Login("visitor");
    // Takes the key as an argument, so the old and new keys go through the same request before and
    // after the reset.
    auto check = [&](const std::string& key) {
        return PostForm("/api/v1/worlds/check-permission-key", visitor,
                        {{"permission_key", key}, {"world_id", id}});
    };
    const auto accepted = check(oldKey);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(accepted.Data()["status"], true);

    const auto reset = PostRaw("/api/v1/worlds/reset/" + id, owner.token, "");
    ASSERT_EQ(reset.status, 200);
    const auto newKey = reset.Data()["permission_key"].get<std::string>();
    EXPECT_NE(newKey, oldKey);
    const auto refused = check(oldKey);
    EXPECT_EQ(refused.status, 403);
    // The refusal carries a body as well as the 403, and its status field must agree.
    EXPECT_EQ(refused.Data()["status"], false);
    EXPECT_EQ(check(newKey).status, 200);
}

TEST_F(Worlds, LikesAreIdempotentAndVisitsCount)
{
    const auto owner = NewPlayer("owner");
    const auto id = std::to_string(CreateWorld(owner, "Harbour"));
    // Needed first, since a stranger's like on an unshared world is refused.
    PostForm("/api/v1/worlds/update/" + id, owner.token, {{"is_share", "1"}});
    const auto visitor = Login("visitor");
    Put("/api/v1/worlds/like/" + id, visitor);
    const auto twice = Put("/api/v1/worlds/like/" + id, visitor);
    ASSERT_EQ(twice.status, 200);
    // Two likes from one player count once.
    EXPECT_EQ(twice.Data()["liked_all"], 1);
    EXPECT_EQ(twice.Data()["is_liked"], true);
    const auto liked = Get("/api/v1/worlds?liked=1", visitor);
    EXPECT_EQ(liked.Data().size(), 1u);
    EXPECT_EQ(Put("/api/v1/worlds/unlike/" + id, visitor).Data()["liked_all"], 0);
    // The second unlike finds nothing to remove, and the count stays at 0 instead of going below
    // it.
    EXPECT_EQ(Put("/api/v1/worlds/unlike/" + id, visitor).Data()["liked_all"], 0);
    EXPECT_EQ(Put("/api/v1/worlds/visit/" + id, visitor).Data()["visited_all"], 1);
}

TEST_F(Worlds, DeletingAWorldRemovesItsFiles)
{
    const auto owner = NewPlayer("owner");
    const auto id = std::to_string(CreateWorld(owner, "Harbour"));
    // The address is taken before the deletion, because afterwards the world can no longer be
    // asked for it.
    const auto url =
        PostForm("/api/v1/worlds/update/" + id, owner.token, {{"thumbnail", "jpeg", "t.jpg"}})
            .Data()["thumbnail"]["url"]["small"]
            .get<std::string>();
    EXPECT_EQ(Delete("/api/v1/worlds/" + id, owner.token).status, 200);
    EXPECT_EQ(Get("/api/v1/worlds/" + id, owner.token).status, 404);
    // Shows that the stored picture went too, and not just the world's record.
    EXPECT_EQ(Fetch(url).status, 404);
}

} // namespace palomir

namespace palomir {
namespace {

TEST(TrendingScores, WeighEachEventByItsAge)
{
    constexpr int64_t NOW = 1'750'000'000;
    constexpr int64_t HALF = TrendingScore::HALF_LIFE_SECONDS;
    // Takes the events by value so that the checks can pass brace lists directly.
    const auto score = [](std::vector<TrendingScore::Event> events) {
        return TrendingScore::Score(events);
    };
    // No events must give exactly zero, so this comparison allows no rounding.
    EXPECT_EQ(score({}), 0.0);
    // Two visits now equal one visit a half-life later, and equal one like now.
    EXPECT_DOUBLE_EQ(score({{NOW, 1}, {NOW, 1}}), score({{NOW + HALF, 1}}));
    EXPECT_DOUBLE_EQ(score({{NOW, 1}, {NOW, 1}}), score({{NOW, TrendingScore::LIKE_WEIGHT}}));
    // Two new visits three half-lives on weigh as sixteen old ones.
    const std::vector<TrendingScore::Event> two{{NOW + 3 * HALF, 1}, {NOW + 3 * HALF, 1}};
    // Three half-lives double the weight three times, so two late visits count as 2 * 8 = 16 early
    // ones. Testing 15 and 17 brackets that value without relying on exact equality.
    EXPECT_LT(score(std::vector<TrendingScore::Event>(15, {NOW, 1})), score(two));
    EXPECT_GT(score(std::vector<TrendingScore::Event>(17, {NOW, 1})), score(two));
}

TEST_F(Worlds, TrendingFollowsRecentVisitsAndLikesOverOldOnes)
{
    const auto owner = NewPlayer("owner");
    const auto old = CreateWorld(owner, "Old");
    const auto fresh = CreateWorld(owner, "Fresh");
    const auto quiet = CreateWorld(owner, "Quiet");
    for (const auto id : {old, fresh, quiet}) {
        PostForm("/api/v1/worlds/update/" + std::to_string(id), owner.token, {{"is_share", "1"}});
    }
    const auto visitor = Login("visitor");
    // Repeated visits by one player all count, unlike repeated likes, so a single login can build
    // up any score.
    const auto visit = [&](int64_t id, int times) {
        for (int i = 0; i < times; ++i) {
            Put("/api/v1/worlds/visit/" + std::to_string(id), visitor);
        }
    };
    const auto trending = [&] {
        return Ids(Get("/api/v1/worlds?order_by=trending+desc", visitor).Data());
    };
    visit(old, 6);
    EXPECT_EQ(trending().front(), old);

    // A month on, three visits today outweigh six back then, though the all-time count is less.
    SetClockSeconds(START_MILLIS / 1000 + 30 * 24 * 60 * 60);
    // Three new visits beat six old ones only if the old ones have lost more than half their
    // weight, so this relies on a half-life shorter than 30 days.
    visit(fresh, 3);
    EXPECT_EQ(trending().front(), fresh);
    // Ageing affects only the trending order; the all-time count keeps its six visits.
    EXPECT_EQ(Get("/api/v1/worlds/" + std::to_string(old), visitor).Data()["visited_all"], 6);

    // A like today counts as two visits; taking it back takes it away.
    const auto like = Put("/api/v1/worlds/like/" + std::to_string(quiet), visitor);
    ASSERT_EQ(like.status, 200);
    // Quiet now has a like worth two visits plus two visits, 4 in all against 3 for Fresh. Without
    // the like it falls back to 2, so Fresh leads again.
    visit(quiet, 2);
    EXPECT_EQ(trending().front(), quiet);
    Put("/api/v1/worlds/unlike/" + std::to_string(quiet), visitor);
    EXPECT_EQ(trending().front(), fresh);
}

} // namespace
} // namespace palomir
