/*
 * Runs the server's account requests: sign-in by device, profile, renaming, points, synced files,
 * what other players may see, and bought blueprints. Login turns a device name into a token that
 * later requests carry, and the tests compare status codes and JSON answers. Where a timestamp
 * matters, the clock is set by hand. The last tests stop and start the server, or run a second one
 * beside it, to check what ids and ports do across runs and data folders.
 */
#include "tests/server/ServerFixture.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace palomir {

using Accounts = ServerFixture;

TEST_F(Accounts, ANewDeviceGetsAGeneratedNameAndNoCurrencies)
{
    const auto token = Login("device-1");
    const auto info = Get("/api/v2/users/info", token);
    ASSERT_EQ(info.status, 200);
    const auto& data = info.Data();
    EXPECT_GT(data["id"].get<int64_t>(), 0);
    // The bound keeps ids within a signed 32-bit integer. Reading 64 bits lets a larger value show
    // up here instead of wrapping.
    EXPECT_LT(data["id"].get<int64_t>(), 2'000'000'000);
    EXPECT_TRUE(
        std::regex_match(data["name"].get<std::string>(), std::regex("Player_[A-Za-z0-9]{5}")));
    EXPECT_EQ(data["is_change_name"], 0);
    // A player without points gets an empty array, while a costume never uploaded has no key at
    // all.
    EXPECT_EQ(data["points"], nlohmann::json::array());
    EXPECT_FALSE(data.contains("costume"));
}

TEST_F(Accounts, TheSameDeviceIsTheSamePlayerAndEveryTokenStaysValid)
{
    const auto first = Login("device-1");
    const auto second = Login("device-1");
    EXPECT_NE(first, second);
    // The first token is used after the second login, so this fails if signing in again ends
    // earlier sessions.
    const auto a = Get("/api/v1/users/info", first);
    const auto b = Get("/api/v1/users/info", second);
    ASSERT_EQ(a.status, 200);
    ASSERT_EQ(b.status, 200);
    EXPECT_EQ(a.Data()["id"], b.Data()["id"]);
    EXPECT_NE(a.Data()["id"], Get("/api/v1/users/info", Login("device-2")).Data()["id"]);
}

TEST_F(Accounts, OnlyABadTokenIs401AndABadSecretIs400)
{
    EXPECT_EQ(Get("/api/v1/users/info", "").status, 401);
    EXPECT_EQ(Get("/api/v1/users/info", "not-a-token").status, 401);
    // A secret that is too short, is not a string or was made with another key is a bad request.
    // 401 is kept for the token, whether empty or unknown.
    EXPECT_EQ(PostJson("/api/v1/users/device", "", {{"secret", "AAAA"}}).status, 400);
    EXPECT_EQ(PostJson("/api/v1/users/device", "", {{"secret", 5}}).status, 400);
    const auto wrongKey = SecretFor("device-3", "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(PostJson("/api/v1/users/device", "", {{"secret", wrongKey}}).status, 400);
}

TEST_F(Accounts, RenamingMarksTheNameAsChosen)
{
    const auto token = Login("device-1");
    EXPECT_EQ(PostJson("/api/v1/users/update", token, {{"name", "Harbour Master"}}).status, 200);
    const auto data = Get("/api/v2/users/info", token).Data();
    EXPECT_EQ(data["name"], "Harbour Master");
    EXPECT_EQ(data["is_change_name"], 1);
    // Both ends of the length are checked: an empty name and one of 26 characters are refused.
    EXPECT_EQ(PostJson("/api/v1/users/update", token, {{"name", ""}}).status, 400);
    EXPECT_EQ(PostJson("/api/v1/users/update", token, {{"name", std::string(26, 'a')}}).status,
              400);
}

TEST_F(Accounts, PointsReplaceAndAreStampedASecondBeforeThePush)
{
    const auto token = Login("device-1");
    SetClockSeconds(1'750'000'100);
    const nlohmann::json first = {{"array",
                                   {{{"type", 0}, {"token", "t0"}, {"point", 50}},
                                    {{"type", 2}, {"token", "t2"}, {"point", 120}}}}};
    const auto pushed = PostJson("/api/v2/points", token, first);
    ASSERT_EQ(pushed.status, 200);
    EXPECT_EQ(pushed.Data()[0]["token"], "t0");
    // This push names only type 1, and it replaces the whole list: types 0 and 2 from the first
    // push must be gone afterwards.
    const nlohmann::json second = {{"array", {{{"type", 1}, {"token", "t1"}, {"point", 7}}}}};
    ASSERT_EQ(PostJson("/api/v2/points", token, second).status, 200);

    // The clock moves on 800 seconds before the read, so the stamp has to come from the push:
    // 1'750'000'100 less one second.
    SetClockSeconds(1'750'000'900);
    const auto points = Get("/api/v2/users/info", token).Data()["points"];
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]["type"], 1);
    EXPECT_EQ(points[0]["token"], "t1");
    EXPECT_EQ(points[0]["point"], 7);
    EXPECT_EQ(points[0]["timestamp"], 1'750'000'099);
}

TEST_F(Accounts, SyncedFilesAreKeptVerbatimWithTheUploadSecond)
{
    const auto token = Login("device-1");
    SetClockSeconds(1'750'000'321);
    // A Shirt record of "dShirt", then bytes the server must not touch: a zero and a 0xff.
    const std::string costume =
        std::string("\x04\x06\x00\x00\x00", 5) + "dShirt" + std::string("\x00\xff", 2);
    // The costume is built with explicit lengths, 5 and 2, because a plain literal would end at
    // its first zero byte.
    ASSERT_EQ(PostForm("/api/v1/users/update/", token, {{"costume", costume, "data"}}).status, 200);
    const auto data = Get("/api/v2/users/info", token).Data();
    EXPECT_EQ(data["costume"]["time"], 1'750'000'321);
    // Only what was uploaded is listed.
    EXPECT_FALSE(data.contains("Inventory"));
    // The profile holds an address and not the content, so the bytes are compared after a separate
    // download.
    const auto file = Fetch(data["costume"]["url"].get<std::string>());
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, costume);
}

TEST_F(Accounts, OthersSeeOnlyIdNameCostumeExpAndMount)
{
    const auto owner = NewPlayer("device-1");
    const nlohmann::json points = {{"array",
                                    {{{"type", 0}, {"token", "c"}, {"point", 999}},
                                     {{"type", 2}, {"token", "e"}, {"point", 300}}}}};
    PostJson("/api/v2/points", owner.token, points);
    PostForm("/api/v1/users/data", owner.token, {{"equipping_info", "bits"}});
    const auto visitor = Login("device-2");
    // The visitor asks for more than is shown to others, including all points and buy_data. The
    // server decides what comes back, not the field list.
    const auto answer = Get("/api/v1/users?fields=id,costume,points,equipping_info,name&with="
                            "points+point,type,user_id-user_data+user_id,buy_data,"
                            "equipping_info,used&where=id+" +
                                std::to_string(owner.id),
                            visitor);
    ASSERT_EQ(answer.status, 200);
    const auto& record = answer.Data()["data"][0];
    EXPECT_EQ(record["id"], owner.id);
    // Of the two stored entries only type 2 is visible; the 999 of type 0 stays private.
    ASSERT_EQ(record["points"].size(), 1u);
    EXPECT_EQ(record["points"][0]["type"], 2);
    EXPECT_EQ(record["points"][0]["point"], 300);
    EXPECT_EQ(record["user_data"]["equipping_info"], "bits");
    // Checked as a list of allowed keys, so a field newly added to the answer fails here until it
    // is allowed on purpose.
    for (const auto& [key, value] : record.items()) {
        EXPECT_TRUE(key == "id" || key == "name" || key == "points" || key == "costume" ||
                    key == "user_data")
            << key;
    }
}

TEST_F(Accounts, BoughtBlueprintsAreListedOnce)
{
    const auto token = Login("device-1");
    // Buying "tower" again still answers 200 but adds no second entry, and the list keeps the
    // order of first purchase.
    for (const char* id : {"tower", "bridge", "tower"}) {
        EXPECT_EQ(PostJson("/api/v1/blueprint_users", token, {{"blueprint_id", id}}).status, 200);
    }
    EXPECT_EQ(Get("/api/v1/blueprint_users", token).Data(),
              nlohmann::json::array({"tower", "bridge"}));
    EXPECT_EQ(
        PostJson("/api/v1/reports", token, {{"title", "Feedback"}, {"content", "Nice!"}}).status,
        200);
}

TEST_F(Accounts, IdsAreNeverHandedOutAgainByADatabaseMadeAnew)
{
    std::set<int64_t> ids;
    for (int i = 0; i < 20; ++i) {
        ids.insert(NewPlayer("device-" + std::to_string(i)).id);
    }
    // The server has to stop before its folder goes, since it keeps its data there. The same
    // device names then sign up as new players in an empty database.
    StopServer();
    std::filesystem::remove_all(folder.Path());
    StartServer();
    for (int i = 0; i < 20; ++i) {
        const auto id = NewPlayer("device-" + std::to_string(i)).id;
        // The set still holds the first run's ids, so insert reports false for any id that comes
        // back.
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
}

TEST_F(Accounts, TheServerKeepsItsPortFromRunToRun)
{
    const auto port = server.Port();
    StopServer();
    StartServer();
    EXPECT_EQ(server.Port(), port);
}

TEST_F(Accounts, APortInUseIsNeverShared)
{
    // A second server on the same port would take half of the first one's connections.
    TempFolder otherFolder("server-other");
    GameServerOptions options;
    options.dataDir = otherFolder.String();
    options.deviceKey = DEVICE_KEY;
    options.port = server.Port();
    // With requirePort set, a busy port makes Start fail instead of falling back to another one.
    options.requirePort = true;
    GameServer other;
    EXPECT_FALSE(other.Start(options));

    // A data folder that remembers a port now in use takes another one.
    std::ofstream(otherFolder / "server-port") << server.Port() << "\n";
    // The stream above is a temporary, closed at the end of its statement, so the port is on disk
    // before Start looks for it. Port 0 names no port, which lets the remembered one come into
    // play.
    options.port = 0;
    options.requirePort = false;
    ASSERT_TRUE(other.Start(options));
    EXPECT_NE(other.Port(), server.Port());
}

} // namespace palomir
