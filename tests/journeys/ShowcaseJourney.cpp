// A fresh game on a fresh server: the gallery already shows the game's own worlds with their
// pictures, and worlds of old and new versions open and can be walked in.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr double SHOWN_TIMEOUT_SECONDS = 15.0;
constexpr double SETTLE_SECONDS = 2.0;
constexpr double WORLD_SETTLE_SECONDS = 4.0;
constexpr double WALK_SECONDS = 1.5;
/// Walking a second and a half on open ground covers more than this.
constexpr float LEAST_WALK = 2.0f;

class ShowcaseJourney : public Journey {
protected:
    /// The player's feet, from the game.
    glm::vec3 Feet()
    {
        std::istringstream in(game.Send("position").value_or(""));
        glm::vec3 p{0.0f};
        in >> p.x >> p.y >> p.z;
        return p;
    }

    /// Finds a world by its name in the gallery, opens it and walks a few steps in it.
    void VisitAndWalk(const std::string& name, const std::string& shot)
    {
        if (!game.IsShown("Search field")) {
            game.ClickWhenShown("Explore", SHOWN_TIMEOUT_SECONDS);
        }
        ASSERT_TRUE(game.WaitShown("Search field", SHOWN_TIMEOUT_SECONDS));
        // By its first word: a label that is the field's own text would be ambiguous.
        game.Retype("Search field", name.substr(0, name.find(' ')));
        game.Advance(SETTLE_SECONDS);
        game.Screenshot(shot + "-found");
        game.ClickWhenShown(name, SHOWN_TIMEOUT_SECONDS);
        game.Advance(1.0);
        game.ClickWhenShown("Visit", SHOWN_TIMEOUT_SECONDS);
        ASSERT_TRUE(game.WaitForScene("Main")) << name << "\n" << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
        game.Screenshot(shot);
        const glm::vec3 before = Feet();
        game.KeyDown("W");
        game.Advance(WALK_SECONDS);
        game.KeyUp("W");
        game.Advance(0.5);
        const glm::vec3 after = Feet();
        EXPECT_GT(std::hypot(after.x - before.x, after.z - before.z), LEAST_WALK)
            << name << " from " << before.x << "," << before.z;
        EXPECT_LT(std::abs(after.y - before.y), 3.0f) << name << ": on the ground, not falling";
        game.Screenshot(shot + "-walked");
        for (int i = 0; i < 3 && !game.IsShown("Exit"); ++i) {
            game.KeyDown("Escape");
            game.Frames(1);
            game.KeyUp("Escape");
            game.Advance(0.5);
        }
        game.ClickWhenShown("Exit", SHOWN_TIMEOUT_SECONDS);
        ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
        game.Advance(SETTLE_SECONDS);
    }
};

TEST_F(ShowcaseJourney, ANewServerShowsTheGamesWorldsAndTheyCanBeVisited)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Advance(SETTLE_SECONDS);
    game.ClickWhenShown("Explore", SHOWN_TIMEOUT_SECONDS);
    game.ClickWhenShown("Chosen", SHOWN_TIMEOUT_SECONDS);
    EXPECT_TRUE(game.WaitShown("Meadow Village", SHOWN_TIMEOUT_SECONDS)) << game.Output();
    game.Advance(1.0); // the cells' pictures arrive
    game.Screenshot("showcase-gallery-chosen");
    game.ClickWhenShown("Meadow Village", SHOWN_TIMEOUT_SECONDS);
    game.Advance(1.0);
    EXPECT_TRUE(game.IsShown("Palomir Team")) << "owned by the game's own account";
    game.Screenshot("showcase-gallery-side");
    game.ClickWhenShown("New", SHOWN_TIMEOUT_SECONDS);
    game.Advance(1.0);
    game.Screenshot("showcase-gallery-new");
    // Worlds of the newest, a middle and the oldest version the gallery lists.
    VisitAndWalk("Meadow Village", "showcase-meadow-village");
    VisitAndWalk("Red Dust Base", "showcase-red-dust-base");
    VisitAndWalk("Sunny Farm", "showcase-sunny-farm");
}

TEST(ShowcaseGallery, APageOfWorldsFillsOneRowInEveryWindow)
{
    struct Case {
        std::string size;
        std::vector<std::string> worlds;
    };
    // The newest worlds first; a screen twice as wide as high shows one more.
    const std::vector<std::string> newest{"Temple Hill", "Neon Nights", "Snowman Valley"};
    const Case cases[] = {
        {"1280x720", newest},
        {"2400x1080", {"Temple Hill", "Neon Nights", "Snowman Valley", "Pyramid Oasis"}},
        {"1024x768", newest},
    };
    for (const Case& c : cases) {
        GameDriver game(PALOMIR_GAME_BINARY, {"--size", c.size});
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(SETTLE_SECONDS);
        game.ClickWhenShown("Explore", SHOWN_TIMEOUT_SECONDS);
        EXPECT_TRUE(game.WaitShown(c.worlds.front(), SHOWN_TIMEOUT_SECONDS)) << game.Output();
        game.Advance(1.0); // the cells' pictures arrive
        for (const std::string& world : c.worlds) {
            EXPECT_TRUE(game.IsShown(world)) << c.size << ": " << world;
        }
        game.Screenshot("showcase-gallery-" + c.size);
        game.Quit();
    }
}

} // namespace
} // namespace palomir
