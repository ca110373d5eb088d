// The player's coins and costume live on the server: a wiped device gets them back.
#include "tests/support/GameDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace palomir {
namespace {

constexpr const char* NAME_FIELD = "Name field";
constexpr int NAMING_FRAMES = 45 * 20;
constexpr int EARNED_COINS = 250;
constexpr auto KILL_AFTER = std::chrono::seconds(3);
/// Time for the models' first pull and push after Home.
constexpr double SYNC_SECONDS = 3.0;

/// Deletes everything in the data folder but the account (the device id) and the server's
/// database, as a player who lost the game's files would.
void WipeAllButTheAccount(const std::filesystem::path& data)
{
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name != "device_id" && name != "server") {
            std::filesystem::remove_all(entry.path());
        }
    }
}

/// A new player who picks the Skater outfit and earns coins on the way to Home.
class PlayerDataJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        bool naming = false;
        for (int frame = 0; frame < NAMING_FRAMES && !naming && game.Running(); ++frame) {
            naming = game.IsShown(NAME_FIELD);
            game.Advance(1.0 / 45.0);
        }
        ASSERT_TRUE(naming) << game.Output();
        game.Click("Skater");
        game.Retype(NAME_FIELD, "Robin Builder");
        game.Click("Play");
        ASSERT_TRUE(game.WaitForScene("Home"));
        coins = game.Coins();
        ASSERT_GE(coins, 0);
        coins += EARNED_COINS;
        ASSERT_EQ(game.Coins(EARNED_COINS), coins);
        worn = game.Send("costume");
        ASSERT_TRUE(worn && worn->find("bunnyEars") != std::string::npos) << "the Skater outfit";
    }
    void TearDown() override
    {
        if (game.Running()) {
            game.Quit();
        }
    }

    GameDriver game{PALOMIR_GAME_BINARY};
    int coins = 0;
    std::optional<std::string> worn;
};

TEST_F(PlayerDataJourney, CoinsAndCostumeSurviveAKillThreeSecondsAfterTheChange)
{
    // Three seconds on the wall clock too, which the background writers go by.
    const auto killAt = std::chrono::steady_clock::now() + KILL_AFTER;
    game.Advance(std::chrono::duration<double>(KILL_AFTER).count());
    std::this_thread::sleep_until(killAt);
    game.Kill();
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForScene("Home")) << "named already";
    EXPECT_EQ(game.Coins(), coins) << game.Output();
    EXPECT_EQ(game.Send("costume"), worn);
}

TEST_F(PlayerDataJourney, CoinsAndCostumeComeBackFromTheServerOnAWipedDevice)
{
    game.Advance(SYNC_SECONDS);
    game.Quit(); // a normal quit waits briefly for the pushes
    WipeAllButTheAccount(game.DataFolder());
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForScene("Home")) << "the server still knows the name: no naming";
    game.Advance(SYNC_SECONDS);
    EXPECT_EQ(game.Coins(), coins) << game.Output();
    EXPECT_EQ(game.Send("costume"), worn) << "the chosen outfit, not the default";
}

} // namespace
} // namespace palomir
