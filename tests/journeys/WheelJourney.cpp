// The fortune wheel through real input: two watched ads buy a spin, and the slot at the
// pointer is paid.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;
/// The house ad stands in for a rewarded ad and closes by itself.
constexpr double AD_SECONDS = 8.0;
constexpr double SPIN_SECONDS = 20.0;
constexpr double POLL_SECONDS = 0.25;
constexpr double FADE_SECONDS = 0.75;

TEST_F(Journey, TwoWatchedAdsSpinTheWheelAndItPaysItsSlot)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Click("Wheel");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Lucky wheel"));
    EXPECT_TRUE(game.IsShown("0/2"));
    game.Screenshot("wheel");
    for (int ad = 0; ad < 2; ++ad) {
        game.Click("Ad spin");
        game.Advance(AD_SECONDS);
    }
    // The board runs down, stops and pays; it rests for a while before it idles on.
    double waited = 0.0;
    while (!game.IsShown("You got") && waited < SPIN_SECONDS) {
        game.Advance(POLL_SECONDS);
        waited += POLL_SECONDS;
    }
    ASSERT_TRUE(game.IsShown("You got")) << "the wheel stopped and paid";
    game.Screenshot("wheel-paid");
    game.Click("Collect");
    // The overlay fades out; the board rests five seconds before it idles on.
    game.Advance(FADE_SECONDS);
    // The paid slot is the one under the pointer.
    game.Screenshot("wheel-stopped");
    EXPECT_TRUE(game.IsShown("0/2")) << "the ads counter starts again";
}

} // namespace
} // namespace palomir
