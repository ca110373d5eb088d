// The real program, started as a player starts it.
#include "tests/journeys/Journey.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace palomir {
namespace {

using namespace std::chrono_literals;

constexpr auto START_TIMEOUT = 30s;
constexpr double HOME_SETTLE_SECONDS = 0.5;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForText(const std::filesystem::path& path, const std::string& text)
{
    const auto end = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadAll(path).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

/// The lines of a game's output that are not the game's own log: what a library printed.
std::vector<std::string> ForeignLines(const std::string& output)
{
    static const std::regex ownLine(R"(^\d\d:\d\d:\d\d\.\d{3} (debug|info|warning|error) .*)");
    std::vector<std::string> foreign;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_match(line, ownLine)) {
            foreign.push_back(line);
        }
    }
    return foreign;
}

TEST(Launch, TheGameStartsAndQuitsCleanlyOnEitherSignal)
{
    for (int signal : {SIGTERM, SIGINT}) {
        TempFolder data("journey");
        GameProcess game(PALOMIR_GAME_BINARY, {"--data-dir", data.String()},
                         (data / "stderr.txt").string());
        ASSERT_TRUE(game.Started());
        // A first start waits for the new player's name; a signal ends it all the same.
        ASSERT_TRUE(WaitForText(data / "palomir.log", "Global data initialized"))
            << ReadAll(data / "stderr.txt");
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << ReadAll(data / "stderr.txt");
        EXPECT_TRUE(std::filesystem::exists(data / "device_id"));
        // No sound card here: the sound libraries' complaints stay out of the player's terminal.
        EXPECT_EQ(ForeignLines(ReadAll(data / "stderr.txt")), std::vector<std::string>{});
    }
}

TEST(Launch, ASecondGameOnTheSameDataFolderIsRefused)
{
    TempFolder data("journey");
    GameProcess first(PALOMIR_GAME_BINARY, {"--data-dir", data.String()},
                      (data / "first.txt").string());
    ASSERT_TRUE(WaitForText(data / "palomir.log", "Global data initialized"));
    TempFolder other("journey-out");
    GameProcess second(PALOMIR_GAME_BINARY, {"--data-dir", data.String()},
                       (other / "second.txt").string());
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(ReadAll(other / "second.txt").find("already using"), std::string::npos);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
}

TEST(Launch, ABadSettingsFileStopsTheStartWithOneSentence)
{
    TempFolder data("journey");
    std::ofstream(data / "settings.json") << "{\"unfinished\": ";
    TempFolder other("journey-out");
    GameProcess game(PALOMIR_GAME_BINARY, {"--data-dir", data.String()},
                     (other / "out.txt").string());
    EXPECT_EQ(game.Wait(), 1);
    const std::string out = ReadAll(other / "out.txt");
    EXPECT_NE(out.find("settings.json"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST(Launch, WithoutADisplayTheGameSaysSoInOneSentence)
{
    TempFolder data("journey");
    TempFolder other("journey-out");
    GameProcess game(PALOMIR_GAME_BINARY, {"--data-dir", data.String()},
                     (other / "out.txt").string(), GameProcess::NO_DISPLAY);
    EXPECT_EQ(game.Wait(), 1);
    const std::string out = ReadAll(other / "out.txt");
    EXPECT_EQ(out, "Palomir found no display to open its window on; start it from a desktop "
                   "session.\n");
}

TEST_F(Journey, TheGameReachesHomeAgainAfterARestart)
{
    ASSERT_TRUE(game.ReachHome());
    // The scene changes at the end of a frame: Home is laid out and drawn in the next ones.
    game.Advance(HOME_SETTLE_SECONDS);
    game.Screenshot("home");
    ASSERT_TRUE(game.Restart());
    EXPECT_TRUE(game.WaitForScene("Home"));
}

TEST_F(Journey, AKilledGameStartsAgainOnItsDataFolder)
{
    ASSERT_TRUE(game.ReachHome());
    game.Kill();
    ASSERT_TRUE(game.Start());
    // A name that had not reached the server yet is asked for again.
    EXPECT_TRUE(game.ReachHome());
}

} // namespace
} // namespace palomir
