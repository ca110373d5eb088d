/*
 * Checks over HTTP that a logged-in player cannot read or change another player's private world or
 * mail, and which key and setting let that player merge into it. The fixture prepares one world
 * with a stored cell and one mail to its owner, and the tests then act through the stranger's
 * token. Refusals are judged twice: by the answer to each attempt, and by comparing what the owner
 * reads before and after all of them.
 */
#include "tests/server/RegionFiles.h"
#include "tests/server/ServerFixture.h"

namespace palomir {

class Strangers : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        owner = NewPlayer("owner");
        stranger = Login("stranger");
        world = std::to_string(CreateWorld(owner, "Private"));
        // Setting 1 makes a stranger's merge depend on the permission key; the last test shows
        // that 0 refuses even the right key and 2 asks for none.
        PostForm("/api/v1/worlds/update/" + world, owner.token, {{"world_setting", "1"}});
        Merge(owner.token, CommitBuilder().Cell(0, 0, 0, 1));
        SendMailTo(owner.id);
    }

    // An empty key leaves the permission_key part out of the form altogether, so the tests can
    // tell a missing key from a wrong one.
    Answer Merge(const std::string& token, const CommitBuilder& commit, const std::string& key = "")
    {
        std::vector<Part> parts = {{"file", commit.Sealed(), "commit"}};
        if (!key.empty()) {
            parts.push_back({"permission_key", key});
        }
        return PostForm("/api/v1/worlds/merge/region/" + world, token, parts);
    }

    void SendMailTo(int64_t id) { server.SendMail(id, "Welcome", "Hello", {{2, 1, 1}}); }

    // What an attempt may change, read by the owner.
    std::string OwnersView()
    {
        // The raw bodies are joined as text, so a change in a field that no test names still
        // breaks the comparison.
        return Get("/api/v1/worlds/" + world, owner.token).body +
               Get("/api/v1/worlds/region/" + world, owner.token).body +
               Get("/api/v1/mails?where=user_id+" + std::to_string(owner.id), owner.token).body;
    }

    Player owner;
    std::string stranger;
    std::string world;
};

TEST_F(Strangers, AreRefusedAndChangeNothing)
{
    const auto ownerId = std::to_string(owner.id);
    const auto before = OwnersView();
    // The request is held as a function so that it is sent in the loop below, after the owner's
    // view has been taken.
    struct Attempt {
        const char* what;
        std::function<Answer()> run;
        int status;
    };
    const Attempt attempts[] = {
        {"read the world", [&] { return Get("/api/v1/worlds/" + world, stranger); }, 403},
        {"read the manifest", [&] { return Get("/api/v1/worlds/region/" + world, stranger); }, 403},
        {"merge without the key", [&] { return Merge(stranger, CommitBuilder().Cell(0, 0, 0, 2)); },
         403},
        {"merge with a wrong key",
         [&] { return Merge(stranger, CommitBuilder().Cell(0, 0, 0, 2), "WRONGKEY"); }, 403},
        {"rename",
         [&] { return PostForm("/api/v1/worlds/update/" + world, stranger, {{"name", "Mine"}}); },
         403},
        {"share",
         [&] { return PostForm("/api/v1/worlds/update/" + world, stranger, {{"is_share", "1"}}); },
         403},
        {"reset the key", [&] { return PostRaw("/api/v1/worlds/reset/" + world, stranger, ""); },
         403},
        {"delete", [&] { return Delete("/api/v1/worlds/" + world, stranger); }, 403},
        {"comment",
         [&] {
             return PostJson("/api/v1/comments", stranger,
                             {{"world_id", std::stoll(world)}, {"message", "hi"}});
         },
         403},
        {"like", [&] { return Put("/api/v1/worlds/like/" + world, stranger); }, 403},
        {"inject through where",
         [&] { return Get("/api/v1/worlds?where=user_id+1%20OR%201=1", stranger); }, 400},
        {"inject a column", [&] { return Get("/api/v1/worlds?where=is_share=0--+1", stranger); },
         400},
        {"inject an order",
         [&] { return Get("/api/v1/worlds?order_by=(SELECT%201)+desc", stranger); }, 400},
        {"walk out of a file URL", [&] { return Get("/files/../server.db", ""); }, 404},
        {"walk out encoded", [&] { return Get("/files/..%2Fserver.db", ""); }, 404},
    };
    for (const auto& attempt : attempts) {
        EXPECT_EQ(attempt.run().status, attempt.status) << attempt.what;
    }
    // Lists a stranger may ask for do not show the private world or the owner's mail.
    EXPECT_EQ(Get("/api/v1/worlds?where=user_id+" + ownerId, stranger).Data(),
              nlohmann::json::array());
    // A list filters instead of refusing, so the proof here is an empty array and not a 403.
    EXPECT_EQ(Get("/api/v1/worlds?where=id+" + world, stranger).Data(), nlohmann::json::array());
    EXPECT_EQ(Get("/api/v1/mails?where=user_id+" + ownerId, stranger).Data()["data"],
              nlohmann::json::array());
    // The check is on the count of updated mails, which must be 0.
    const auto status = PostJson("/api/v1/mails/update-status-by-mail-ids", stranger,
                                 {{"status", 0}, {"mail_ids", {"1"}}});
    EXPECT_EQ(status.Data()["updated"], 0);
    // Compared last, so that it covers the mail update as well as the table of attempts.
    EXPECT_EQ(OwnersView(), before);
}

TEST_F(Strangers, MergeWithTheCurrentKeyOrUnderSettingAll)
{
    const auto key =
        Get("/api/v1/worlds/" + world, owner.token).Data()["permission_key"].get<std::string>();
    EXPECT_EQ(Merge(stranger, CommitBuilder().Cell(0, 0, 1, 3), key).status, 200);
    PostForm("/api/v1/worlds/update/" + world, owner.token, {{"world_setting", "0"}});
    // The key that was accepted a moment ago no longer helps once the setting is 0.
    EXPECT_EQ(Merge(stranger, CommitBuilder().Cell(0, 0, 1, 4), key).status, 403);
    PostForm("/api/v1/worlds/update/" + world, owner.token, {{"world_setting", "2"}});
    EXPECT_EQ(Merge(stranger, CommitBuilder().Cell(0, 0, 1, 5)).status, 200);
}

} // namespace palomir
