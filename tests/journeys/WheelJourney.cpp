// The fortune wheel through real input: two watched ads buy a spin, and the slot at the
// pointer is paid.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;
/// The house ad stands in for a rewarded ad and closes by itself.
constexpr double AD_SECONDS = 8.0;
constexpr double SPIN_SECONDS = 12.0;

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
    game.Advance(SPIN_SECONDS);
    EXPECT_TRUE(game.IsShown("You got")) << "the wheel stopped and paid";
    game.Screenshot("wheel-paid");
    game.Click("Collect");
    game.Advance(SETTLE_SECONDS);
    EXPECT_TRUE(game.IsShown("0/2")) << "the ads counter starts again";
}

} // namespace
} // namespace palomir
