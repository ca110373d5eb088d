// Friend invites through real input: a second player enters the first one's code, and the
// first claims the milestone of one invited friend.
#include "metagame/invites/InviteCode.h"
#include "online/net/DataCenter.h"
#include "server/GameServer.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;

/// The player id the game keeps in its preferences.
int PlayerIdOf(const GameDriver& game)
{
    std::ifstream file(game.DataFolder() / "prefs.json");
    // With exceptions turned off, a missing or malformed file parses to a discarded value, which
    // is no object, so the answer is -1, the same as for an absent id.
    const nlohmann::json prefs = nlohmann::json::parse(file, nullptr, false);
    return prefs.is_object() ? prefs["ints"].value("PlayerId", -1) : -1;
}

TEST(InviteJourney, ASecondPlayerEntersTheFirstOnesCodeAndTheFirstClaimsTheMilestone)
{
    TempFolder serverData("journey-invites");
    // Declared before both games, so that an assertion that returns early destroys the games first
    // and the server after them.
    GameServer server;
    GameServerOptions options;
    options.dataDir = serverData.String();
    options.deviceKey = DataCenter::DeviceLoginKey();
    ASSERT_TRUE(server.Start(options));
    const std::string url = server.BaseUrl();

    // Both games get the same address, since the code typed into one has to count for the player
    // of the other.
    GameDriver first(PALOMIR_GAME_BINARY, {"--server", url});
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(first.ReachHome("Inviter")) << first.Output();
    first.Advance(SETTLE_SECONDS); // the preferences reach the disk
    const int inviter = PlayerIdOf(first);
    // Without this stop, the -1 of a failed read would be turned into a code and typed in below.
    ASSERT_GT(inviter, 0);

    GameDriver second(PALOMIR_GAME_BINARY, {"--server", url});
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.ReachHome("Friend")) << second.Output();
    second.Click("Invite");
    second.Advance(SETTLE_SECONDS);
    // The code is computed from the stored id, not read off the first player's screen.
    second.Retype("Friend's code", InviteCode::CodeFromInt(inviter));
    second.Click("Enter");
    second.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(second.IsShown("Friend's code")) << "the code was taken";
    second.Screenshot("invite-entered");
    second.Quit();

    // The first game has run since before the code was entered, so the milestone must become
    // claimable without a restart.
    first.Click("Invite");
    first.Advance(SETTLE_SECONDS);
    first.Screenshot("invite-milestone");
    first.Click("1 friend");
    first.Advance(SETTLE_SECONDS);
    EXPECT_TRUE(first.IsShown("Collect")) << "the milestone paid";
    // The reward has to be closed here, or its button would still be showing at the last check.
    first.Click("Collect");
    first.Advance(SETTLE_SECONDS);
    first.Click("1 friend");
    first.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(first.IsShown("Collect")) << "a milestone pays once";
    first.Quit();
    server.Stop();
}

} // namespace
} // namespace palomir
