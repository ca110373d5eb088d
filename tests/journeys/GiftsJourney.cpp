// The gifts of coming back and of staying, through real input: seven login days of gifts, an
// achievement claimed to its last milestone, and a chain of online gifts on the test's clock.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;
constexpr double WAIT_SECONDS = 10.0;
constexpr int DAYS = 7;
/// The house ad stands in for a rewarded ad and closes by itself.
constexpr double AD_SECONDS = 8.0;

class GiftsJourney : public Journey {
protected:
    bool WaitShown(const std::string& label)
    {
        return game.WaitShown(label, WAIT_SECONDS, SETTLE_SECONDS);
    }
    void Close()
    {
        game.KeyDown("Escape");
        game.KeyUp("Escape");
        game.Advance(SETTLE_SECONDS);
    }
    /// Claims with `button` and closes what the claim showed; false when nothing was shown.
    bool ClaimAndCollect(const std::string& button)
    {
        game.Click(button);
        game.Advance(SETTLE_SECONDS);
        if (!game.IsShown("You got")) {
            return false;
        }
        game.Click("Collect");
        game.Advance(SETTLE_SECONDS);
        return true;
    }
    /// Changes integer preferences while the game is not running, as an older install left them.
    void SetStoredInts(const nlohmann::json& ints)
    {
        const std::filesystem::path file = game.DataFolder() / "prefs.json";
        nlohmann::json prefs;
        {
            std::ifstream in(file);
            prefs = nlohmann::json::parse(in, nullptr, false);
        }
        ASSERT_TRUE(prefs.is_object()) << file;
        for (const auto& [key, value] : ints.items()) {
            prefs["ints"][key] = value;
        }
        std::ofstream(file) << prefs.dump();
    }
};

TEST_F(GiftsJourney, SevenLoginDaysPayTheirGiftsInTurnAndTheSeventhTheMountShown)
{
    ASSERT_TRUE(game.ArriveHome()) << game.Output();
    for (int day = 1; day < DAYS; ++day) {
        // The gift opens by itself at every start.
        ASSERT_TRUE(WaitShown("Seven-day gift")) << "day " << day << "\n" << game.Output();
        EXPECT_TRUE(ClaimAndCollect("Claim")) << "day " << day;
        EXPECT_FALSE(ClaimAndCollect("Claim")) << "day " << day << " pays once";
        Close();
        game.StartDaysLater(day);
        ASSERT_TRUE(game.Restart()) << game.Output();
        ASSERT_TRUE(game.ArriveHome()) << game.Output();
    }
    ASSERT_TRUE(WaitShown("Seven-day gift")) << game.Output();
    // The seventh day shows the first of its mounts that the player lacks, running.
    EXPECT_TRUE(game.IsShown("Ostrich"));
    game.Screenshot("seven-day-gift-day7");
    game.Click("Claim x2");
    game.Advance(AD_SECONDS);
    ASSERT_TRUE(game.IsShown("You got")) << "the doubled claim pays after the ad";
    game.Click("Collect");
    game.Advance(SETTLE_SECONDS);
    EXPECT_TRUE(game.IsShown("Owl")) << "the ostrich is owned: the next cycle shows the owl";
    EXPECT_FALSE(ClaimAndCollect("Claim")) << "the new cycle starts on the next login day";
}

TEST_F(GiftsJourney, AnAchievementIsClaimedMilestoneByMilestoneToItsLast)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Quit();
    // A player who came back on 29 days before this one.
    SetStoredInts({{"LoginDay", 29}, {"LastLoginDay", 0}});
    ASSERT_TRUE(game.Start()) << game.Output();
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    EXPECT_TRUE(game.IsShown("Achievements red dot"));
    game.Click("Achievements");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Regular Builder")) << game.Output();
    EXPECT_TRUE(game.IsShown("30/2"));
    game.Screenshot("achievements-claimable");
    for (const char* next : {"30/7", "30/14", "30/30"}) {
        ASSERT_TRUE(ClaimAndCollect("Claim")) << next;
        EXPECT_TRUE(game.IsShown(next));
    }
    ASSERT_TRUE(ClaimAndCollect("Claim")) << "the last milestone";
    EXPECT_TRUE(game.IsShown("30/30")) << "the last milestone stays shown, full";
    EXPECT_TRUE(game.IsShown("Lv 4"));
    EXPECT_FALSE(ClaimAndCollect("Claim")) << "nothing is left to claim";
    game.Screenshot("achievements-last-milestone");
    Close();
    EXPECT_FALSE(game.IsShown("Achievements red dot"));
}

TEST_F(GiftsJourney, OnlineGiftsComeDueInTurnAndOpenTheirPanelByThemselves)
{
    // The shipped chain's first gifts fall due after 3, 8 and 15 minutes of the run.
    constexpr double FIRST_DUE_SECONDS = 3 * 60;
    constexpr double SECOND_DUE_SECONDS = 5 * 60;
    constexpr double THIRD_DUE_SECONDS = 7 * 60;
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Click("New world");
    game.Advance(SETTLE_SECONDS);
    game.Click("Create");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    // Gifts wait while the first world's tutorial runs.
    ASSERT_TRUE(WaitShown("Skip")) << game.Output();
    game.Click("Skip");
    game.Advance(SETTLE_SECONDS);
    game.Advance(FIRST_DUE_SECONDS);
    ASSERT_TRUE(WaitShown("Online gifts")) << "the first gift opened the panel\n" << game.Output();
    game.Screenshot("online-gift-due");
    EXPECT_TRUE(ClaimAndCollect("Claim")) << "the first gift";
    EXPECT_FALSE(ClaimAndCollect("Claim")) << "the second is not due yet";
    EXPECT_TRUE(game.IsShown("Online gifts"));
    Close();
    ASSERT_FALSE(game.IsShown("You got")) << "closing took nothing: nothing was due";
    game.Advance(SECOND_DUE_SECONDS);
    ASSERT_TRUE(WaitShown("Online gifts")) << "the second gift opened the panel";
    // Closing with a gift due takes it plainly.
    Close();
    EXPECT_TRUE(game.IsShown("You got")) << "closing claimed the second gift";
    game.Click("Collect");
    game.Advance(THIRD_DUE_SECONDS);
    ASSERT_TRUE(WaitShown("Online gifts")) << "the third gift opened the panel";
    EXPECT_TRUE(ClaimAndCollect("Claim")) << "the third gift";
    game.Screenshot("online-gift-third");
}

} // namespace
} // namespace palomir
