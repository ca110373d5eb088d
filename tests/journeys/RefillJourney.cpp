// An empty block through real input: the refill popup opens, and refills for coins, then for
// an ad once the day's second refill costs more than the player holds.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <string>

namespace palomir {
namespace {

constexpr const char* SCREEN_MIDDLE = "640 360";
constexpr double SETTLE_SECONDS = 1.0;
/// The house ad stands in for a rewarded ad and closes by itself.
constexpr double AD_SECONDS = 4.0;
/// Red bricks sit in the third slot of a new hotbar.
constexpr int RED_BRICKS = 6;
constexpr const char* FULL_STACK = "200";

class RefillJourney : public Journey {
protected:
    void TapWithNoBricksLeft()
    {
        game.SetStock(RED_BRICKS, 0);
        game.Send(std::string("tap ") + SCREEN_MIDDLE);
        game.Advance(SETTLE_SECONDS);
    }
};

TEST_F(RefillJourney, AnEmptyBlockIsRefilledForCoinsAndThenForAnAd)
{
    // The first day's gift brings the coins of one refill.
    ASSERT_TRUE(game.ArriveHome()) << game.Output();
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Seven-day gift"));
    game.Click("Claim");
    game.Advance(SETTLE_SECONDS);
    game.Click("Collect");
    game.Advance(SETTLE_SECONDS);
    game.KeyDown("Escape");
    game.KeyUp("Escape");
    game.Advance(SETTLE_SECONDS);

    game.Click("New world");
    game.Advance(SETTLE_SECONDS);
    game.Click("Create");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    if (game.IsShown("Skip")) {
        game.Click("Skip");
        game.Advance(SETTLE_SECONDS);
    }
    game.Press("Digit3");

    TapWithNoBricksLeft();
    ASSERT_TRUE(game.IsShown("Out of blocks")) << "the popup answers the empty slot";
    EXPECT_TRUE(game.IsShown("Refill now <br>50"));
    game.Screenshot("refill-coins");
    game.Click("Refill now");
    game.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(game.IsShown("Out of blocks"));
    EXPECT_TRUE(game.IsShown(FULL_STACK)) << "the slot is full again";

    TapWithNoBricksLeft();
    ASSERT_TRUE(game.IsShown("Out of blocks"));
    EXPECT_TRUE(game.IsShown("Refill now <br><color=red>75</color>")) << "dearer, and too dear";
    game.Screenshot("refill-too-dear");
    game.Click("Watch an ad");
    game.Advance(AD_SECONDS);
    EXPECT_FALSE(game.IsShown("Out of blocks"));
    EXPECT_TRUE(game.IsShown(FULL_STACK));
}

} // namespace
} // namespace palomir
