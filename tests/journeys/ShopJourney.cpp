// The shops through real input: a costume, a mount and an emote are bought and seen on the
// player's figure, and are still owned once the preferences are gone.
#include "tests/journeys/Journey.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr double SETTLE_SECONDS = 1.0;

constexpr double RISE_SECONDS = 1.5;
/// Ownership reaches the server every 10.1 s.
constexpr double PUSH_SECONDS = 12.0;

class ShopJourney : public Journey {
protected:
    /// Opens a shop from Home's button and lets its list settle.
    void OpenShop(const std::string& button)
    {
        game.Click(button);
        game.Advance(SETTLE_SECONDS);
    }
    void CloseShop()
    {
        game.Click("Close");
        game.Advance(SETTLE_SECONDS);
    }
    /// A new world from Home's form, its tutorial skipped.
    void EnterANewWorld()
    {
        ASSERT_TRUE(game.CreateWorld()) << game.Output();
        game.SkipTutorial();
    }

    void BuyTheRedCap()
    {
        OpenShop("Costumes");
        ASSERT_TRUE(game.IsShown("Red cap"));
        game.Screenshot("costume-shop");
        // The cheapest hat is the oldest, at the foot of the list.
        const auto list = game.Where("Bunny ears");
        ASSERT_TRUE(list);
        ASSERT_TRUE(game.Send(fmt::format("wheel {} {} -10", list->x, list->y)));
        game.Advance(SETTLE_SECONDS);
        game.Click("Buy Red cap");
        game.Advance(SETTLE_SECONDS);
        EXPECT_FALSE(game.IsShown("Buy Red cap")) << "owned: the buy control is gone";
        game.Screenshot("costume-bought");
        CloseShop();
    }
    void BuyAndChooseThePig()
    {
        OpenShop("Mounts");
        ASSERT_TRUE(game.IsShown("Pig"));
        game.Click("Buy Pig");
        game.Advance(SETTLE_SECONDS);
        ASSERT_TRUE(game.IsShown("Ride Pig"));
        game.Click("Ride Pig");
        game.Advance(SETTLE_SECONDS);
        EXPECT_FALSE(game.IsShown("Ride Pig")) << "the pig is ridden now";
        game.Screenshot("mount-shop");
        CloseShop();
    }
    /// Up out of the spawn's hollow, where the camera has room to stand behind the figure.
    void RiseIntoView()
    {
        game.Press("G");
        game.KeyDown("Space");
        game.Advance(RISE_SECONDS);
        game.KeyUp("Space");
        game.Advance(SETTLE_SECONDS);
    }
    void BuyAndPlayTheCheer()
    {
        game.Click("Emotes");
        ASSERT_TRUE(game.WaitShown("Buy Cheer"));
        game.Advance(SETTLE_SECONDS);
        game.Screenshot("emotes");
        game.Click("Buy Cheer");
        game.Advance(SETTLE_SECONDS);
        EXPECT_FALSE(game.IsShown("Buy Cheer")) << "owned: the cheer is uncovered";
        game.Click("Cheer");
        game.Advance(0.6);
        EXPECT_FALSE(game.IsShown("Buy Clap")) << "the picker closes as the emote plays";
        game.Screenshot("emote-playing");
    }
    /// Once the ownership has been pushed to the server, a new start without the preferences.
    void StartAgainWithoutPreferences()
    {
        game.Click("Exit");
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(PUSH_SECONDS);
        game.Quit();
        std::filesystem::remove(game.DataFolder() / "prefs.json");
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.ReachHome()) << game.Output();
    }
};

TEST_F(ShopJourney, ACostumeAMountAndAnEmoteAreBoughtSeenOnTheFigureAndKeptWithoutPreferences)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    ASSERT_TRUE(game.Send("coins 1000"));
    ASSERT_NO_FATAL_FAILURE(BuyTheRedCap());
    ASSERT_NO_FATAL_FAILURE(BuyAndChooseThePig());
    ASSERT_NO_FATAL_FAILURE(EnterANewWorld());
    RiseIntoView();
    game.Screenshot("dressed-player");
    ASSERT_NO_FATAL_FAILURE(BuyAndPlayTheCheer());
    game.Click("Mount");
    game.Advance(SETTLE_SECONDS);
    game.Screenshot("riding-the-pig");

    // The server holds what was bought.
    ASSERT_NO_FATAL_FAILURE(StartAgainWithoutPreferences());
    OpenShop("Costumes");
    ASSERT_TRUE(game.IsShown("Red cap")) << "an owned part is listed first";
    EXPECT_FALSE(game.IsShown("Buy Red cap"));
    CloseShop();
    OpenShop("Mounts");
    EXPECT_TRUE(game.IsShown("Pig"));
    EXPECT_FALSE(game.IsShown("Buy Pig"));
    CloseShop();
    ASSERT_NO_FATAL_FAILURE(EnterANewWorld());
    game.Click("Emotes");
    ASSERT_TRUE(game.WaitShown("Cheer"));
    EXPECT_FALSE(game.IsShown("Buy Cheer"));
}

} // namespace
} // namespace palomir
