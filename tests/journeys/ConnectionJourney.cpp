// Start-ups against a server that is gone, refuses or talks rubbish end on Home or on the retry
// panel, never on a crash or a wait without end.
#include "online/net/DataCenter.h"
#include "server/GameServer.h"
#include "tests/online/ScriptedServer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace palomir {
namespace {

/// Game seconds the start-up gets to show its outcome.
constexpr double OUTCOME_TIMEOUT_SECONDS = 30.0;
constexpr double POLL_SECONDS = 0.25;
/// Wall-clock time a player may wait on a network that swallows every request.
constexpr auto STALLED_PATIENCE = std::chrono::seconds(40);
constexpr int STALLED_BACKLOG = 64;

/// A loopback port that nothing listens on right now.
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = fd >= 0 &&
                       bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!bound) {
        ADD_FAILURE() << "no free loopback port";
        return 0;
    }
    return ntohs(address.sin_port);
}

/// Plays until Home is reached or the retry panel is up; answers which, or "" on neither.
std::string Outcome(GameDriver& game)
{
    for (double waited = 0.0; waited < OUTCOME_TIMEOUT_SECONDS; waited += POLL_SECONDS) {
        if (game.Scene() == "Home") {
            return "Home";
        }
        if (game.IsShown("Retry")) {
            return "Retry";
        }
        // A first start asks the new player for a name on the way.
        if (game.IsShown("Name field")) {
            return game.ReachHome() ? "Home" : "";
        }
        game.Advance(POLL_SECONDS);
    }
    return "";
}

TEST(ConnectionJourney, TheRetryPanelWaitsUntilTheServerIsBack)
{
    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    GameDriver game(PALOMIR_GAME_BINARY, {"--server", url});
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(Outcome(game), "Retry") << game.Output();
    game.Screenshot("connection-retry-panel");

    TempFolder serverData("journey-server");
    GameServer server;
    GameServerOptions options;
    options.port = static_cast<uint16_t>(port);
    options.requirePort = true;
    options.dataDir = serverData.String();
    options.deviceKey = DataCenter::DeviceLoginKey();
    ASSERT_TRUE(server.Start(options));
    game.Click("Retry");
    EXPECT_TRUE(game.ReachHome()) << game.Output();
    game.Quit();
    server.Stop();
}

TEST(ConnectionJourney, AStalledServerLeadsToTheRetryPanelWithinHalfAMinute)
{
    // Listens but never accepts: connections are made and then nothing is ever said.
    const int port = FreePort();
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, STALLED_BACKLOG), 0);

    GameDriver game(PALOMIR_GAME_BINARY, {"--server", "http://127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(game.Start());
    const auto end = std::chrono::steady_clock::now() + STALLED_PATIENCE;
    bool retry = false;
    while (!retry && std::chrono::steady_clock::now() < end) {
        game.Advance(POLL_SECONDS);
        retry = game.IsShown("Retry");
    }
    EXPECT_TRUE(retry) << game.Output();
    game.Quit();
    close(listener);
}

TEST(ConnectionJourney, AServerThatRefusesOrTalksRubbishStillLeadsSomewhere)
{
    const struct {
        const char* what;
        int loginStatus;
        std::string loginBody;
        int otherStatus;
        std::string otherBody;
        /// A login answered with no token is an error of the server's, and logged as one.
        int loggedErrors;
    } cases[] = {
        {"401", 401, R"({"message":"no"})", 200, R"({"data":{}})", 0},
        {"500", 500, "{}", 500, "{}", 0},
        {"503", 503, "{}", 503, "{}", 0},
        {"rubbish", 200, "<html>not json", 200, "\x01\x02 not json", 1},
    };
    for (const auto& c : cases) {
        ScriptedServer server;
        server.SetLogin(c.loginStatus, c.loginBody);
        server.SetOther(c.otherStatus, c.otherBody);
        GameDriver game(PALOMIR_GAME_BINARY, {"--server", server.Url("")});
        ASSERT_TRUE(game.Start()) << c.what;
        const std::string outcome = Outcome(game);
        EXPECT_TRUE(outcome == "Home" || outcome == "Retry") << c.what << "\n" << game.Output();
        EXPECT_TRUE(game.Running()) << c.what;
        game.ExpectErrors(c.loggedErrors);
        game.Quit();
    }
}

} // namespace
} // namespace palomir
