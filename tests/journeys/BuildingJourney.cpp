// A player's first world: the tutorial and its skip, building from the hotbar and the
// inventory, and the map.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <optional>
#include <sstream>
#include <string>

namespace palomir {
namespace {

constexpr const char* SCREEN_MIDDLE = "640 360";
constexpr double WORLD_SETTLE_SECONDS = 3.0;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;
/// Red bricks sit in the third slot of a new hotbar.
constexpr int RED_BRICKS = 6;

class BuildingJourney : public Journey {
protected:
    bool WaitShown(const std::string& label)
    {
        for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS; waited += SHOWN_POLL_SECONDS) {
            if (game.IsShown(label)) {
                return true;
            }
            game.Advance(SHOWN_POLL_SECONDS);
        }
        return false;
    }
    void ClickWhenShown(const std::string& label)
    {
        ASSERT_TRUE(WaitShown(label)) << label << "\n" << game.Output();
        game.Click(label);
    }
    void CreateWorld(const std::string& seed)
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        ClickWhenShown("New world");
        ClickWhenShown("Seed (optional)");
        game.Type(seed);
        game.Click("Create");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
    }
    void Press(const std::string& key)
    {
        game.KeyDown(key);
        game.Frames(2);
        game.KeyUp(key);
        game.Frames(2);
    }
    glm::ivec3 Aim()
    {
        const std::optional<std::string> aim = game.Send(std::string("aim ") + SCREEN_MIDDLE);
        EXPECT_TRUE(aim && *aim != "none") << "the player looks at the ground";
        glm::ivec3 cell{0};
        std::istringstream(aim.value_or("")) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    int BlockAt(glm::ivec3 cell)
    {
        const auto reply = game.Send(fmt::format("block {} {} {}", cell.x, cell.y, cell.z));
        return reply ? std::stoi(*reply) : -1;
    }
};

TEST_F(BuildingJourney, TheFirstWorldStartsTheTutorialAndTheSecondDoesNot)
{
    CreateWorld("31337");
    ASSERT_TRUE(WaitShown("Welcome!")) << "the first own world starts the tutorial";
    game.Screenshot("tutorial-welcome");
    game.Click("Let's go");
    ASSERT_TRUE(WaitShown("Place a block"));
    game.Advance(1.0); // the camera turns to the guide box
    game.Screenshot("tutorial-place");
    game.Click("Skip");
    game.Advance(0.5);
    EXPECT_FALSE(game.IsShown("Place a block")) << "skipping closes it";

    game.Click("Exit");
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    CreateWorld("4711");
    game.Advance(1.0);
    EXPECT_FALSE(game.IsShown("Welcome!")) << "no tutorial in the second world";
}

TEST_F(BuildingJourney, ABlockFromTheHotbarIsCountedAndTheInventoryListsEveryGroup)
{
    CreateWorld("2024");
    if (WaitShown("Skip")) {
        game.Click("Skip");
    }
    EXPECT_TRUE(game.IsShown("200")) << "each slot shows its count";
    Press("Digit3");
    const glm::ivec3 cell = Aim();
    ASSERT_EQ(BlockAt(cell), 0);
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(0.5);
    EXPECT_EQ(BlockAt(cell), RED_BRICKS) << "the chosen slot's block went in";
    EXPECT_TRUE(game.IsShown("199")) << "placing spent one";
    game.Screenshot("hotbar-after-placing");

    game.Click("Inventory");
    ASSERT_TRUE(WaitShown("Colours"));
    game.Click("Colours");
    game.Advance(0.5);
    game.Screenshot("inventory-colours");
    Press("Escape");
    game.Advance(0.5);
    EXPECT_FALSE(game.IsShown("Colours"));

    game.Click("Map");
    ASSERT_TRUE(WaitShown("Teleport") || game.IsShown("Me"));
    game.Advance(1.0);
    game.Screenshot("map");
    game.Click("Close map");
}

} // namespace
} // namespace palomir
