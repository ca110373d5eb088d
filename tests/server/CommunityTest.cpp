/*
 * Covers what players share and receive: comments, leaderboards, invites, ownership bits, mail and
 * maintenance notices. SetUp gives each test an owner with one shared world, and tests add further
 * players as they need them. Requests act for the player whose token they carry. The maintenance
 * test moves the fixture's clock, while the operator test waits in real time, because its commands
 * go through the data folder and the running server has to notice them.
 */
#include "tests/server/ServerFixture.h"

#include "foundation/codecs/ByteEncoder.h"

#include <thread>

namespace palomir {

class Community : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        owner = NewPlayer("owner");
        world = CreateWorld(owner, "Event");
        PostForm("/api/v1/worlds/update/" + std::to_string(world), owner.token,
                 {{"is_share", "1"}});
    }

    Player owner;
    int64_t world = 0;
};

TEST_F(Community, ACommentsAuthorIsTheTokensPlayer)
{
    const auto visitor = NewPlayer("visitor");
    // The body claims user 1 as the author. The stored comment must carry the visitor's id from
    // the token instead.
    const auto posted = PostJson("/api/v1/comments", visitor.token,
                                 {{"world_id", world}, {"message", "packed"}, {"user_id", 1}});
    ASSERT_EQ(posted.status, 200);
    const auto list = Get("/api/v1/comments?fields=world_id,user_id,active,message&limit=70&"
                          "where=world_id+" +
                              std::to_string(world),
                          owner.token);
    ASSERT_EQ(list.Data().size(), 1u);
    const auto& comment = list.Data()[0];
    // The id is a string and goes back unchanged in the report below. An id that matches no
    // comment gives 404.
    EXPECT_TRUE(comment["_id"].is_string());
    EXPECT_EQ(comment["user_id"], visitor.id);
    EXPECT_EQ(comment["message"], "packed");
    EXPECT_EQ(comment["active"], true);
    EXPECT_EQ(PostJson("/api/v1/comments/report", owner.token,
                       {{"comment_id", comment["_id"]}, {"type", 1}, {"message", "rude"}})
                  .status,
              200);
    EXPECT_EQ(PostJson("/api/v1/comments/report", owner.token,
                       {{"comment_id", "999999"}, {"type", 1}, {"message", "rude"}})
                  .status,
              404);
}

TEST_F(Community, ALeaderboardTakesTheGamesWholeNumberFlagForHigherIsBetter)
{
    const Player runner = NewPlayer("scorer");
    // The best score comes in the middle, so keeping the first or the last one would both fail.
    // The flag is the number 1 here, where the next test sends a boolean.
    for (const double score : {10.0, 30.0, 20.0}) {
        EXPECT_EQ(PostJson("/api/v1/leaderboards", runner.token,
                           {{"world_id", world}, {"record", score}, {"is_higher_better", 1}})
                      .status,
                  200);
    }
    const auto board = Get("/api/v1/leaderboards?where=world_id+" + std::to_string(world) +
                               "&order_by=record+desc",
                           owner.token);
    const auto& rows = board.Data()["data"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["record"], 30.0) << "the highest run stands";
}

TEST_F(Community, ALeaderboardKeepsEachPlayersBestAndListsThirty)
{
    std::vector<Player> players;
    for (int i = 0; i < 32; ++i) {
        players.push_back(NewPlayer("runner-" + std::to_string(i)));
        // Lower is better here: player i starts with 100 + i, so the scores run from 100 to 131.
        PostJson("/api/v1/leaderboards", players.back().token,
                 {{"world_id", world}, {"record", 100.0 + i}, {"is_higher_better", false}});
    }
    // A slower run keeps the best; a faster one replaces it.
    PostJson("/api/v1/leaderboards", players[5].token,
             {{"world_id", world}, {"record", 500.0}, {"is_higher_better", false}});
    // This moves player 31 from last place to first and pushes everyone else down one row.
    PostJson("/api/v1/leaderboards", players[31].token,
             {{"world_id", world}, {"record", 1.5}, {"is_higher_better", false}});
    const auto board = Get("/api/v1/leaderboards?where=world_id+" + std::to_string(world) +
                               "&order_by=record+asc&with=user+id,name,costume",
                           owner.token);
    const auto& rows = board.Data()["data"];
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0]["user_id"], players[31].id);
    EXPECT_EQ(rows[0]["record"], 1.5);
    EXPECT_TRUE(rows[0]["user"].contains("name"));
    // Player 5 would be in row 5 but for player 31 going ahead, and still has 105, not the slower
    // 500.
    EXPECT_EQ(rows[6]["user_id"], players[5].id);
    EXPECT_EQ(rows[6]["record"], 105.0);
    // Player 30, with 130, falls outside the thirty rows listed. Asking by user id must find the
    // record all the same.
    const auto mine =
        Get("/api/v1/leaderboards?where=world_id+" + std::to_string(world) + ",user_id+" +
                std::to_string(players[30].id) + "&with=user+id,name,costume",
            owner.token);
    ASSERT_EQ(mine.Data()["data"].size(), 1u);
    EXPECT_EQ(mine.Data()["data"][0]["record"], 130.0);
}

TEST_F(Community, AnInviteCountsOnceAndNeverForOneself)
{
    const auto friendOne = NewPlayer("friend-1");
    const auto friendTwo = NewPlayer("friend-2");
    const auto inviter = std::to_string(owner.id);
    auto invite = [&](const Player& who, const std::string& id) {
        return PostForm("/api/v1/user-invites", who.token, {{"invite_id", id}}).Data()["status"];
    };
    // The order matters: friendOne's failed try with an unknown id must not use up the one invite
    // that counts, and the repeat after the success must be refused.
    EXPECT_EQ(invite(owner, inviter), false);
    EXPECT_EQ(invite(friendOne, "12345"), false);
    EXPECT_EQ(invite(friendOne, inviter), true);
    EXPECT_EQ(invite(friendOne, inviter), false);
    EXPECT_EQ(invite(friendTwo, inviter), true);
    EXPECT_EQ(Get("/api/v1/user-invites/count", owner.token).Data()["count"], 2);
    EXPECT_EQ(Get("/api/v1/user-invites/check", friendOne.token).Data()["status"], true);
    // The check is about having accepted an invite, so the owner, who only invited others, gets
    // false.
    EXPECT_EQ(Get("/api/v1/user-invites/check", owner.token).Data()["status"], false);
}

TEST_F(Community, OwnershipBitsAreAddedAndNeverCleared)
{
    auto bits = [](std::initializer_list<int> set) {
        std::vector<bool> value(16, false);
        for (int i : set) {
            value[i] = true;
        }
        return ByteEncoder::ToBase64(value);
    };
    EXPECT_EQ(Get("/api/v1/user-metas/get-by-feature-id/2", owner.token).Data()["user_meta"],
              nlohmann::json::array());
    // The second upload has only bit 3 on. The server has to merge it with the stored value,
    // giving 1, 3 and 9, and not replace it.
    PostForm("/api/v1/user-metas", owner.token, {{"feature_id", "2"}, {"metadata", bits({1, 9})}});
    PostForm("/api/v1/user-metas", owner.token, {{"feature_id", "2"}, {"metadata", bits({3})}});
    const auto stored = Get("/api/v1/user-metas/get-by-feature-id/2", owner.token);
    const auto text = stored.Data()["user_meta"][0]["metadata"].get<std::string>();
    const auto owned = ByteEncoder::FromBase64(text, 0);
    ASSERT_EQ(owned.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(owned[i], i == 1 || i == 3 || i == 9) << i;
    }
    // Text that does not decode is refused.
    EXPECT_EQ(
        PostForm("/api/v1/user-metas", owner.token, {{"feature_id", "2"}, {"metadata", "not bits"}})
            .status,
        400);
}

TEST_F(Community, AMailsGiftOnceClaimedStaysClaimed)
{
    // The return value is the number of players who got the mail. The gift's second number comes
    // back below as product_id 4.
    EXPECT_EQ(server.SendMail(owner.id, "Gift", "For you", {{2, 4, 1}}), 1);
    const auto mails = Get("/api/v1/mails?with=mail+_id,mail_id,timestamp,content&where=user_id+" +
                               std::to_string(owner.id),
                           owner.token);
    const auto& mail = mails.Data()["data"][0];
    // The status is a set of bits, and a new mail with a gift starts at 5.
    EXPECT_EQ(mail["status"], 1 | 4);
    // The content is JSON, compressed and then written as Base91, so it is unpacked in the reverse
    // order.
    const auto content = ByteEncoder::FromBase91(mail["mail"]["content"].get<std::string>());
    const auto json = ByteEncoder::Decompress(content);
    ASSERT_TRUE(json.has_value());
    const auto body = nlohmann::json::parse(json->begin(), json->end());
    EXPECT_EQ(body["title"], "Gift");
    EXPECT_EQ(body["gifts"][0]["product_id"], 4);

    const auto id = mail["mail_id"];
    // Reads the status back from the mail list rather than from the answer to the update. It needs
    // the mail in row 0, so it cannot be used for status 0, which takes the mail off the list.
    auto update = [&](int status) {
        PostJson("/api/v1/mails/update-status-by-mail-ids", owner.token,
                 {{"status", status}, {"mail_ids", {id}}});
        return Get("/api/v1/mails", owner.token).Data()["data"][0]["status"].get<int>();
    };
    EXPECT_EQ(update(1 | 2 | 4 | 8), 1 | 2 | 4 | 8);
    // The update leaves out bit 8, the claimed one, yet 15 must come back: once set, a later
    // status cannot clear it.
    EXPECT_EQ(update(1 | 2 | 4), 1 | 2 | 4 | 8);
    // Deleting hides it.
    PostJson("/api/v1/mails/update-status-by-mail-ids", owner.token,
             {{"status", 0}, {"mail_ids", {id}}});
    EXPECT_EQ(Get("/api/v1/mails", owner.token).Data()["data"], nlohmann::json::array());
}

TEST_F(Community, MaintenanceStopsTheApiButNotTheProbeOrItsDocument)
{
    // The fixture's clock counts milliseconds, while maintenance times are in seconds.
    const auto now = START_MILLIS / 1000;
    server.AnnounceMaintenance(now + 60, now + 3600, "Back soon");
    // The start is still 60 seconds away, so requests work although the document already announces
    // the maintenance.
    EXPECT_EQ(Get("/api/v1/users/info", owner.token).status, 200);
    const auto announced = Get("/jsons/server_mantain.json", "");
    EXPECT_EQ(announced.json["maintain"], true);
    EXPECT_EQ(announced.json["time_start"], now + 60);
    EXPECT_EQ(announced.json["message"], "Back soon");

    // Two minutes on, the clock is inside the window from 60 to 3600 seconds.
    clockMillis += 120'000;
    EXPECT_EQ(Get("/api/v1/users/info", owner.token).status, 503);
    // Signing in is stopped too, not only requests that carry a token.
    EXPECT_EQ(PostJson("/api/v1/users/device", "", {{"secret", SecretFor("new")}}).status, 503);
    EXPECT_EQ(Get("/probe", "").status, 200);
    EXPECT_EQ(Get("/jsons/server_mantain.json", "").status, 200);

    // The clock now stands at 3720 seconds, past the end, so service resumes without another
    // command.
    clockMillis += 3600'000;
    EXPECT_EQ(Get("/api/v1/users/info", owner.token).status, 200);
    EXPECT_EQ(Get("/jsons/server_mantain.json", "").json["maintain"], false);
}

TEST_F(Community, AnOperatorCommandReachesARunningServerWithinASecond)
{
    const auto now = START_MILLIS / 1000;
    // These calls name the data folder and not the server object, as a separate process would. The
    // window opened one second ago, so it applies as soon as the server sees it.
    GameServer::AnnounceMaintenance(folder.String(), now - 1, now + 60, "Now");
    // Player id 0 addresses everyone, and the owner is the only player so far.
    EXPECT_EQ(GameServer::SendMail(folder.String(), 0, "All", "Everyone", {}), 1);
    // A real wait, because moving the test clock would not give the server time to look. The extra
    // 100 ms is the margin over the promised second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Get("/api/v1/users/info", owner.token).status, 503);
    // Zero times call the maintenance off. The mail list can be read only after that, so the last
    // check covers both the withdrawal and the delivery.
    GameServer::AnnounceMaintenance(folder.String(), 0, 0, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Get("/api/v1/mails", owner.token).Data()["data"].size(), 1u);
}

} // namespace palomir
