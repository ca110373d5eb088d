// The mailbox through real input: the operator's gift is claimed and the mail deleted for good.
#include "server/GameServer.h"
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <string>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;
constexpr int GIFT_COINS = 250;

TEST_F(Journey, TheOperatorsGiftIsClaimedAndTheMailDeletedStaysGone)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    // The operator's command writes into the running server's database.
    // To every player: this one, and the owner of the server's own worlds.
    ASSERT_GE(GameServer::SendMail((game.DataFolder() / "server").string(), 0, "Welcome gift",
                                   "Thanks for building with us!", {{-1, 0, GIFT_COINS}}),
              1);
    const int before = game.Coins();
    game.Click("Mail");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Welcome gift")) << game.Output();
    game.Click("Welcome gift");
    game.Advance(SETTLE_SECONDS);
    game.Screenshot("mail-open");
    game.Click("Claim");
    game.Advance(SETTLE_SECONDS);
    EXPECT_EQ(game.Coins(), before + GIFT_COINS);
    game.Click("Collect");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Delete")) << "claimed: the mail can go";
    game.Click("Delete");
    game.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(game.IsShown("Welcome gift"));

    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Click("Mail");
    game.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(game.IsShown("Welcome gift")) << "deleted on the server too";
    EXPECT_TRUE(game.IsShown("Your mailbox is empty."));
    game.Screenshot("mailbox-empty");
    EXPECT_EQ(game.Coins(), before + GIFT_COINS) << "paid once";
}

} // namespace
} // namespace palomir
