/*
 * Drives DataCenter through login, the queue of requests that wait for a token, and the retry
 * after a refusal. It talks either to the fixture's game server or to a ScriptedServer that gives
 * prepared answers. A test hands over forms whose callbacks append replies to a vector, then pumps
 * frames until the vector holds what it waits for. Token, queue and login state are static in
 * DataCenter, so a test that switches servers goes through UseApiBase, which resets them.
 */
#include "online/net/DataCenter.h"

#include "online/maintenance/ServerStateChecker.h"
#include "platform/Json.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

using Reply = RequestFormData::Reply;

// The callback keeps the bare pointer, so the vector must outlive the frames in which a reply can
// still arrive. Several forms may share one vector, which then holds the replies in order of
// arrival.
DataCenter::Form MakeForm(std::string uri, std::vector<Reply>* replies, std::string method = "get")
{
    auto form = std::make_shared<RequestFormData>();
    form->uri = std::move(uri);
    form->method = std::move(method);
    form->callback = [replies](const Reply& reply) { replies->push_back(reply); };
    return form;
}

/// A save of the player's costume, a form with a file part, as the game sends one.
DataCenter::Form CostumeSave(std::vector<Reply>* replies)
{
    auto save = MakeForm("/users/update/", replies, "post");
    save->formData = std::vector<HttpFormPart>{{"costume", "robe", "costume", ""}};
    return save;
}

class ServerHub : public OnlineFixture {};

TEST_F(ServerHub, LogsInOnceAndSendsTheLastOfTwoWaitingReadsToTheRealServer)
{
    int loginsBegun = 0;
    DataCenter::OnTokenRefreshBegin().Subscribe([&] { ++loginsBegun; });
    std::vector<Reply> first;
    std::vector<Reply> second;
    // The form is kept so that its uri can be read afterwards. DataCenter rewrites it in place:
    // the base, then the version, then the path, so a base ending in /api/v with version 2 gives
    // /api/v2/users/info.
    auto info = MakeForm("/users/info", &second);
    // Without a token the call returns false and the form waits in the queue while the login runs.
    // The second read of the same address takes the place of the first, so the count is 1 and the
    // first callback is not called.
    EXPECT_FALSE(DataCenter::CommonRequest(*root, MakeForm("/users/info", &first), 2));
    EXPECT_FALSE(DataCenter::CommonRequest(*root, info, 2));
    EXPECT_EQ(DataCenter::QueuedCount(), 1);
    EXPECT_TRUE(DataCenter::IsRetrievingToken());

    ASSERT_TRUE(Pump([&] { return !second.empty(); }));
    EXPECT_EQ(loginsBegun, 1);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].status, 200);
    Json body;
    ASSERT_TRUE(JsonText::Parse(second[0].body, body));
    EXPECT_TRUE(body["data"].contains("id"));
    EXPECT_EQ(info->uri, server.ApiBase() + "2/users/info");
    EXPECT_FALSE(DataCenter::Token().empty());
    EXPECT_EQ(DataCenter::QueuedCount(), 0);
}

TEST_F(ServerHub, TheSameDeviceIsTheSameAccountOnTheNextStart)
{
    std::vector<Reply> replies;
    DataCenter::CommonRequest(*root, MakeForm("/users/info", &replies), 2);
    ASSERT_TRUE(Pump([&] { return !replies.empty(); }));
    const std::string firstToken = DataCenter::Token();
    // Dropping the token leaves the device id as it was. The next request therefore logs in again
    // and gets a different token, but the account id in both replies is the same.
    DataCenter::ClearToken();
    DataCenter::CommonRequest(*root, MakeForm("/users/info", &replies), 2);
    ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
    EXPECT_NE(DataCenter::Token(), firstToken);
    Json a;
    Json b;
    ASSERT_TRUE(JsonText::Parse(replies[0].body, a));
    ASSERT_TRUE(JsonText::Parse(replies[1].body, b));
    EXPECT_EQ(a["data"]["id"], b["data"]["id"]);
}

TEST_F(ServerHub, QueuedMultipartGoesOutAsAFormAfterTheLogin)
{
    std::vector<Reply> replies;
    // A form with parts waits for the login as a plain request does; the 200 shows that its parts
    // survived the wait.
    EXPECT_FALSE(DataCenter::CommonMultipartFormRequest(*root, CostumeSave(&replies), 1));
    ASSERT_TRUE(Pump([&] { return !replies.empty(); }));
    EXPECT_EQ(replies[0].status, 200) << replies[0].body;
}

TEST_F(ServerHub, RefusedTokenIsRenewedAndTheCallerOnlySeesTheRetry)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    std::vector<Reply> replies;
    DataCenter::CommonRequest(*root, MakeForm("/thing", &replies), 1);
    // The server may count the login before the client has taken in the answer, so the test also
    // waits until DataCenter has finished retrieving the token.
    ASSERT_TRUE(Pump([&] { return scripted.Logins() == 1 && !DataCenter::IsRetrievingToken(); }));
    ASSERT_TRUE(Pump([&] { return !replies.empty(); }));

    // The first login gave out token1. Refusing it leads to a second login and a resend with
    // token2, while the caller still gets one reply per request: two in total.
    scripted.RefuseToken("token1");
    DataCenter::CommonRequest(*root, MakeForm("/thing", &replies), 1);
    ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
    // Extra frames give a stray second reply the time to arrive, so that the exact count below
    // means something.
    StepFrames(3);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].status, 200);
    EXPECT_EQ(scripted.Logins(), 2);
    const auto seen = scripted.Requests();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back().token, "token2");
    EXPECT_EQ(seen.back().accept, "application/json");
}

TEST_F(ServerHub, AServerThatRefusesEveryTokenGetsThreeLoginsThenTheCallerHearsThe401)
{
    ScriptedServer scripted;
    // SetOther sets the answer for requests other than the login, so logins go on succeeding while
    // the request itself is refused each time.
    scripted.SetOther(401, R"({"message":"who?"})");
    UseApiBase(scripted.ApiBase());
    std::vector<Reply> replies;
    DataCenter::CommonRequest(*root, MakeForm("/thing", &replies), 1);
    ASSERT_TRUE(Pump([&] { return !replies.empty(); }));
    EXPECT_EQ(replies[0].status, 401);
    EXPECT_EQ(scripted.Logins(), 4); // one for the missing token, three after refusals
    StepFrames(5);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(ServerHub, LoginUnderMaintenanceAnswersEveryWaitingRequestOnce)
{
    ScriptedServer scripted;
    scripted.SetLogin(503, R"({"message":"maintenance"})");
    UseApiBase(scripted.ApiBase());
    std::vector<Reply> replies;
    // The two addresses differ, so neither form replaces the other in the queue. The one failed
    // login then answers both with its own status, 503, and empties the queue.
    DataCenter::CommonRequest(*root, MakeForm("/a", &replies), 1);
    DataCenter::CommonRequest(*root, MakeForm("/b", &replies), 1);
    ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[0].status, 503);
    EXPECT_EQ(replies[1].status, 503);
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
    EXPECT_EQ(DataCenter::QueuedCount(), 0);

    // While the flag is set nothing goes out and nobody is called.
    EXPECT_FALSE(DataCenter::CommonRequest(*root, MakeForm("/c", &replies), 1));
    StepFrames(3);
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(DataCenter::QueuedCount(), 0);
}

TEST_F(ServerHub, AnsweredMaintenancePassesTheReplyOnAndSetsTheFlag)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    // The login still succeeds here; the 503 comes from the request itself, which is enough to set
    // the flag.
    scripted.SetOther(503, R"({"message":"maintenance"})");
    std::vector<Reply> replies;
    DataCenter::CommonRequest(*root, MakeForm("/a", &replies), 1);
    ASSERT_TRUE(Pump([&] { return !replies.empty(); }));
    EXPECT_EQ(replies[0].status, 503);
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
}

TEST_F(ServerHub, ALoginWithoutTokenFailsWaitingSavesAndKeepsWaitingReads)
{
    ExpectErrors(1); // "Token is empty"
    ScriptedServer scripted;
    // The status says success but the token is empty, so the login counts as failed. The save is
    // answered once with succeeded false, while the read stays queued without a reply.
    scripted.SetLogin(200, R"({"data":{"access_token":""}})");
    UseApiBase(scripted.ApiBase());
    std::vector<Reply> reads;
    std::vector<Reply> saves;
    DataCenter::CommonRequest(*root, MakeForm("/read", &reads), 1);
    DataCenter::CommonMultipartFormRequest(*root, CostumeSave(&saves), 1);
    ASSERT_TRUE(Pump([&] { return !saves.empty(); }));
    StepFrames(3);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_FALSE(saves[0].succeeded);
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(DataCenter::QueuedCount(), 1);
    EXPECT_EQ(scripted.Requests().size(), 1u); // only the login went out
}

TEST_F(ServerHub, AServerThatIsDownLeavesReadsWaitingAndFailsSavesOnce)
{
    Http::SetOffline(true);
    std::vector<Reply> reads;
    std::vector<Reply> saves;
    DataCenter::CommonRequest(*root, MakeForm("/users/info", &reads), 2);
    DataCenter::CommonMultipartFormRequest(*root, CostumeSave(&saves), 1);
    ASSERT_TRUE(Pump([&] { return !saves.empty(); }));
    // Status 0 means that no server answered at all, as opposed to an HTTP error code.
    EXPECT_EQ(saves[0].status, 0);
    EXPECT_TRUE(reads.empty());
    EXPECT_FALSE(DataCenter::IsRetrievingToken());

    // The next request with the network back logs in and both reads are answered.
    Http::SetOffline(false);
    // The added ?x=1 makes this a different address. With the same one it would replace the
    // waiting read, and a single reply would arrive instead of two.
    DataCenter::CommonRequest(*root, MakeForm("/users/info?x=1", &reads), 2);
    ASSERT_TRUE(Pump([&] { return reads.size() == 2; }));
    EXPECT_EQ(reads[0].status, 200);
}

TEST_F(ServerHub, QueueReplacesReadsSnapshotsAndRepeatsButKeepsDifferentWrites)
{
    struct Case {
        const char* name;
        const char* method;
        const char* uri;
        const char* firstBody;
        const char* secondBody;
        int queued;
    };
    // The uris are complete because EnqueueRequest is called directly, without CommonRequest
    // putting the base in front. A post to /points is replaced even when its body differs, and one
    // to /user-metas when the body is equal. Purchases with ids 1 and 2 must both stay, since
    // dropping one would lose a purchase.
    const Case cases[] = {
        {"two reads", "get", "http://h/api/v1/users/info", "", "", 1},
        {"two snapshots", "post", "http://h/api/v2/points", "{\"a\":1}", "{\"a\":2}", 1},
        {"a repeat", "post", "http://h/api/v1/user-metas", "{\"a\":1}", "{\"a\":1}", 1},
        {"two purchases", "post", "http://h/api/v1/blueprint_users", "{\"id\":1}", "{\"id\":2}", 2},
    };
    for (const Case& c : cases) {
        // Clearing the token empties the queue as well. Without this the cases would add up,
        // giving 1, 2, 3 and 5 instead of 1, 1, 1 and 2.
        DataCenter::ClearToken();
        std::vector<Reply> replies;
        auto first = MakeForm(c.uri, &replies, c.method);
        first->body = c.firstBody;
        auto second = MakeForm(c.uri, &replies, c.method);
        second->body = c.secondBody;
        DataCenter::EnqueueRequest(first);
        DataCenter::EnqueueRequest(second);
        EXPECT_EQ(DataCenter::QueuedCount(), c.queued) << c.name;
    }
    DataCenter::ClearToken();
    EXPECT_EQ(DataCenter::QueuedCount(), 0);
}

TEST_F(ServerHub, TheLoginSecretIsFreshEachTime)
{
    EXPECT_NE(DataCenter::SecretKey(), DataCenter::SecretKey());
    // Compares the first 32 characters with the id that OnlineFixture sets; the device id may go
    // on after them.
    EXPECT_EQ(DataCenter::DeviceId().substr(0, 32), "0123456789abcdef0123456789abcdef");
}

} // namespace
} // namespace palomir
