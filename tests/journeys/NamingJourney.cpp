// A new player names themselves once, before Home.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <string>

namespace palomir {
namespace {

// Drives the built game through its first start and checks what the player sees by label and scene
// name. WaitForNaming steps the game until the name field shows, and the tests that look at the
// naming screen go through it before they type or take a screenshot. Each test launches its own
// GameDriver, so no state passes from one to the next; within a test, order matters, since the
// restart check relies on the name entered just before it.
constexpr const char* NAME_FIELD = "Name field";
/// Long enough for a start that waits the 8 s for the player's record and gives up.
constexpr int OFFLINE_FRAMES = 45 * 20;

// Looks before it advances, so a field already on screen costs no frame. The wait ends after 900
// frames of 1/45 s, 20 s of game time, or as soon as the game stops running; both give false, and
// callers assert on the result.
bool WaitForNaming(GameDriver& game)
{
    for (int frame = 0; frame < OFFLINE_FRAMES && game.Running(); ++frame) {
        if (game.IsShown(NAME_FIELD)) {
            return true;
        }
        game.Advance(1.0 / 45.0);
    }
    return false;
}

TEST(Naming, AFirstStartWithNoNetworkAsksForANameOnceThenGoesHome)
{
    // Journeys run without a network: the game's own server on this machine is all there is.
    GameDriver game(PALOMIR_GAME_BINARY);
    ASSERT_TRUE(game.Start());
    game.Frames(10);
    EXPECT_TRUE(game.IsShown("Loading...")) << "the loading bar holds the start";
    game.Screenshot("naming-first-start-loading");

    ASSERT_TRUE(WaitForNaming(game)) << game.Output();
    // Two characters, one under the minimum of three, so Play must show the message and stay out
    // of Home.
    game.Retype(NAME_FIELD, "Jo");
    game.Click("Play");
    EXPECT_TRUE(game.IsShown("Name must be at least 3 characters"));
    game.Advance(0.6);
    game.Screenshot("naming-refused");
    EXPECT_NE(game.Scene(), "Home");

    game.Retype(NAME_FIELD, "Robin Builder");
    EXPECT_FALSE(game.IsShown("Name must be at least 3 characters")) << "typing clears it";
    game.Click("Play");
    ASSERT_TRUE(game.WaitForScene("Home"));
    game.Advance(0.5);
    game.Screenshot("naming-then-home");

    ASSERT_TRUE(game.Restart());
    // The name field is looked for on each frame until Home, so even a brief appearance fails the
    // test. If Home never comes, the loop runs out after 900 frames and the check below it fails.
    for (int frame = 0; frame < OFFLINE_FRAMES && game.Scene() != "Home"; ++frame) {
        ASSERT_FALSE(game.IsShown(NAME_FIELD)) << "the second start skips naming";
        game.Advance(1.0 / 45.0);
    }
    EXPECT_EQ(game.Scene(), "Home");
}

TEST(Naming, HomesPlayerStripIsUncoveredAndOpensTheProfile)
{
    GameDriver game(PALOMIR_GAME_BINARY);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome("Robin"));
    game.Advance(1.0);
    ASSERT_TRUE(game.IsShown("Player strip")) << "nothing lies over the strip at the top";
    game.Click("Player strip");
    game.Advance(0.5);
    EXPECT_TRUE(game.IsShown("Profile name field"));
}

TEST(Naming, ThePanelHomeAndTheProfileDialogFitEveryWindowSize)
{
    // The size is given on the command line, so each one needs a fresh launch. The elements are
    // std::string rather than literals so that they can be joined to the screenshot names.
    for (const std::string size : {"1280x720", "2400x1080", "1920x1080", "1024x768"}) {
        GameDriver game(PALOMIR_GAME_BINARY, {"--size", size});
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(WaitForNaming(game));
        game.Advance(0.5);
        game.Screenshot("naming-" + size);
        ASSERT_TRUE(game.ReachHome("Robin"));
        game.Advance(1.0);
        game.Screenshot("home-" + size);
        game.Click("Profile");
        game.Advance(0.5);
        EXPECT_TRUE(game.IsShown("Profile name field"));
        game.Screenshot("profile-" + size);
        game.Quit();
    }
}

} // namespace
} // namespace palomir
