// Interstitial ads show only when a setting lets them, as the game's own short card.
#include "tests/support/GameDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace palomir {
namespace {

constexpr const char* CARD_TEXT = "Take a breath, builder!";
constexpr double POLL_SECONDS = 0.25;
/// Longer than the wait before an interstitial and the card's own few seconds.
constexpr double WATCH_SECONDS = 6.0;

TEST(AdsJourney, ClosingTheDailyGiftShowsAnInterstitialOnlyWhenTheSettingAllowsIt)
{
    for (const bool fill : {false, true}) {
        GameDriver game(PALOMIR_GAME_BINARY);
        std::ofstream(game.DataFolder() / "settings.json")
            << "{\"ads_fill_interstitial\": " << (fill ? "true" : "false") << "}";
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.ReachHome()) << "closing the seven-day gift asks for an interstitial";
        bool shown = false;
        double gone = -1.0;
        for (double waited = 0.0; waited < WATCH_SECONDS; waited += POLL_SECONDS) {
            game.Advance(POLL_SECONDS);
            const bool now = game.IsShown(CARD_TEXT);
            if (now && !shown) {
                game.Screenshot("ads-interstitial-card");
            }
            if (shown && !now && gone < 0.0) {
                gone = waited;
            }
            shown = shown || now;
        }
        EXPECT_EQ(shown, fill) << "fill " << fill << "\n" << game.Output();
        if (fill) {
            EXPECT_GE(gone, 0.0) << "the card closes by itself";
            EXPECT_TRUE(game.IsShown("New world")) << "Home is back";
        }
        game.Quit();
    }
}

TEST(AdsJourney, TheGalleryShowsANativeAdAmongTheWorldsOnlyWhenTheSettingAllowsIt)
{
    for (const bool fill : {false, true}) {
        GameDriver game(PALOMIR_GAME_BINARY);
        std::ofstream(game.DataFolder() / "settings.json")
            << "{\"ads_fill_native\": " << (fill ? "true" : "false") << "}";
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.ReachHome());
        game.Advance(1.0);
        game.Click("Explore");
        game.Advance(3.0); // the list, then the ad cell's own load
        EXPECT_EQ(game.IsShown("Call to action"), fill) << "fill " << fill << "\n" << game.Output();
        if (fill) {
            game.Screenshot("gallery-native-ad");
            // The house ad leads to the store page, which this game has none of: it stays.
            game.Click("Call to action");
            EXPECT_TRUE(game.IsShown("Search field"));
        }
        game.Quit();
    }
}

TEST(AdsJourney, TheInventoryShowsANativeAdUnderItsTabsWhenTheSettingAllowsIt)
{
    GameDriver game(PALOMIR_GAME_BINARY);
    std::ofstream(game.DataFolder() / "settings.json") << "{\"ads_fill_native\": true}";
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome());
    ASSERT_TRUE(game.CreateWorld({"5150", "Flat"}));
    if (game.WaitShown("Skip")) {
        game.Click("Skip");
    }
    game.Click("Inventory");
    ASSERT_TRUE(game.WaitShown("Colours"));
    game.Advance(2.0); // the ad cell's own load
    EXPECT_TRUE(game.IsShown("Call to action")) << game.Output();
    game.Screenshot("inventory-native-ad");
    game.Click("Call to action");
    EXPECT_TRUE(game.IsShown("Colours")) << "the house ad leads nowhere here: the panel stays";
    game.Quit();
}

} // namespace
} // namespace palomir
