// The shops through real input: a costume and a mount are bought and worn.
#include "tests/journeys/Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;

TEST_F(Journey, ACostumeAndAMountAreBoughtAndWorn)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    ASSERT_TRUE(game.Send("coins 1000"));
    game.Click("Costumes");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Red cap"));
    game.Screenshot("costume-shop");
    // The cheapest hat is the oldest, at the foot of the list.
    const auto list = game.Where("Bunny ears");
    ASSERT_TRUE(list);
    const int height = game.WindowSize().second;
    ASSERT_TRUE(game.Send(fmt::format("wheel {} {} -10", list->x, height - list->y)));
    game.Advance(SETTLE_SECONDS);
    game.Click("Buy Red cap");
    game.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(game.IsShown("Buy Red cap")) << "owned: the buy control is gone";
    game.Screenshot("costume-bought");
    game.Click("Close");
    game.Advance(SETTLE_SECONDS);

    game.Click("Mounts");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Pig"));
    game.Click("Buy Pig");
    game.Advance(SETTLE_SECONDS);
    ASSERT_TRUE(game.IsShown("Ride Pig"));
    game.Click("Ride Pig");
    game.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(game.IsShown("Ride Pig")) << "the pig is ridden now";
    game.Screenshot("mount-shop");
}

} // namespace
} // namespace palomir
