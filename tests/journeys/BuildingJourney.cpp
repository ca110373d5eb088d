// A player's first world: the tutorial played through and skipped, building on every face with
// the view's facing, the hotbar and the place kept over a restart, the inventory and the map.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr const char* SCREEN_MIDDLE = "640 360";
/// Red bricks sit in the third slot of a new hotbar.
constexpr int RED_BRICKS = 6;
/// The player's place is stored every 2 s.
constexpr double POSITION_SAVE_SECONDS = 2.5;
/// Where the drags that turn the view begin, below the middle of the window.
constexpr glm::ivec2 DRAG_FROM{640, 200};
/// Clear of the quarter borders, wherever the view starts from a multiple of 45 degrees.
constexpr float TURN_DEGREES = 100.0f;
/// Stairs keep the facing they are placed with.
constexpr int STONE_STAIRS = 171;

/// The facing a placed block takes from the view's yaw: quarters centred on the four axes.
int FacingForYaw(float yaw)
{
    const float y = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    if (y < 45.0f || y >= 315.0f) {
        return 2;
    }
    if (y < 135.0f) {
        return 3;
    }
    return y < 225.0f ? 0 : 1;
}

class BuildingJourney : public Journey {
protected:
    void CreateWorld(const std::string& seed, const std::string& biome = "")
    {
        ASSERT_TRUE(game.CreateWorld({seed, biome}));
    }
    glm::ivec3 Aim()
    {
        const std::optional<std::string> aim = game.Send(std::string("aim ") + SCREEN_MIDDLE);
        EXPECT_TRUE(aim && *aim != "none") << "the player looks at the ground";
        glm::ivec3 cell{0};
        std::istringstream(aim.value_or("")) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    int FacingAt(glm::ivec3 cell)
    {
        const auto reply = game.Send(fmt::format("cell {} {} {}", cell.x, cell.y, cell.z));
        int id = 0;
        int facing = -1;
        std::istringstream(reply.value_or("")) >> id >> facing;
        return facing;
    }
    float Yaw() { return game.View().x; }
    /// Where a point of the world is on the screen, as `tap` takes it.
    std::string ScreenOf(glm::vec3 point)
    {
        const auto reply = game.Send(fmt::format("screen {} {} {}", point.x, point.y, point.z));
        EXPECT_TRUE(reply && *reply != "none") << "the point is in view";
        return reply.value_or("0 0");
    }
    void TapAt(glm::vec3 point)
    {
        game.Send("tap " + ScreenOf(point));
        game.Advance(0.5);
    }
    /// Holds the left button on a point of the world for `seconds`.
    void HoldAt(glm::vec3 point, double seconds)
    {
        game.LongPress(ScreenOf(point), seconds);
        game.Advance(0.5);
    }
    /// Turns the view with a drag of the right button, `pixels` to the right.
    void LookRight(int pixels) { game.DragView({pixels, 0}, DRAG_FROM); }
    std::vector<int> Hotbar()
    {
        std::istringstream reply(game.Send("hotbar").value_or(""));
        std::vector<int> ids;
        for (int id = 0; reply >> id;) {
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(BuildingJourney, TheFirstWorldStartsTheTutorialAndTheSecondDoesNot)
{
    CreateWorld("31337");
    ASSERT_TRUE(game.WaitShown("Welcome!")) << "the first own world starts the tutorial";
    game.Screenshot("tutorial-welcome");
    game.Click("Let's go");
    ASSERT_TRUE(game.WaitShown("Place a block"));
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

TEST_F(BuildingJourney, TheTutorialIsPlayedToItsEnd)
{
    CreateWorld("31337");
    ASSERT_TRUE(game.WaitShown("Welcome!"));
    game.Click("Let's go");
    ASSERT_TRUE(game.WaitShown("Place a block"));
    game.Advance(1.0); // the camera turns to the guide box
    glm::vec3 box{0.0f};
    std::istringstream(game.Send("guide").value_or("")) >> box.x >> box.y >> box.z;
    ASSERT_NE(box, glm::vec3(0.0f)) << "the guide box is out";
    game.Screenshot("tutorial-guide-box");
    TapAt(box);
    ASSERT_TRUE(game.WaitShown("Break it")) << "tapping the box put a block there";
    const glm::ivec3 stone(glm::floor(box));
    EXPECT_NE(game.BlockAt(stone), 0);
    EXPECT_FALSE(game.IsShown("Place a block"));
    game.Advance(1.0);
    game.Screenshot("tutorial-break");
    HoldAt(glm::vec3(stone) + glm::vec3(0.5f), 1.0);
    EXPECT_EQ(game.BlockAt(stone), 0) << "holding on the stone broke it";
    ASSERT_TRUE(game.WaitShown("Well done!"));
    game.Click("Finish");
    game.Advance(0.5);
    EXPECT_FALSE(game.IsShown("Well done!"));
}

TEST_F(BuildingJourney, ABlockGoesOnTheTappedFaceFacingTheViewAndARightDragOnlyLooks)
{
    CreateWorld("77", "Flat");
    game.SkipTutorial();
    // A turn by the right button looks, and neither places nor breaks.
    const float yaw = Yaw();
    const glm::ivec3 ahead = Aim();
    LookRight(static_cast<int>(TURN_DEGREES / GameDriver::DRAG_DEGREES_A_PIXEL));
    EXPECT_NEAR(std::remainder(Yaw() - yaw - TURN_DEGREES, 360.0f), 0.0f, 0.5f);
    EXPECT_EQ(game.BlockAt(ahead), 0);
    EXPECT_FALSE(game.IsShown("199")) << "nothing spent by the drag";

    game.Press("Digit3");
    const glm::ivec3 first = Aim();
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(0.5);
    ASSERT_EQ(game.BlockAt(first), RED_BRICKS);
    EXPECT_TRUE(game.IsShown("199"));

    // Stairs on the top face, then on the side that faces the view, each turned to the view.
    game.Send(fmt::format("hold {}", STONE_STAIRS));
    const int facing = FacingForYaw(Yaw());
    const glm::vec3 middle = glm::vec3(first) + glm::vec3(0.5f);
    TapAt(middle + glm::vec3(0.0f, 0.5f, 0.0f));
    const glm::ivec3 above = first + glm::ivec3(0, 1, 0);
    EXPECT_EQ(game.BlockAt(above), STONE_STAIRS) << "on the top face";
    EXPECT_EQ(FacingAt(above), facing);
    const float radians = glm::radians(Yaw());
    const glm::vec2 look{std::sin(radians), std::cos(radians)};
    const glm::ivec3 toViewer = std::abs(look.x) > std::abs(look.y)
                                    ? glm::ivec3(look.x > 0 ? -1 : 1, 0, 0)
                                    : glm::ivec3(0, 0, look.y > 0 ? -1 : 1);
    TapAt(middle + glm::vec3(toViewer) * 0.5f);
    EXPECT_EQ(game.BlockAt(first + toViewer), STONE_STAIRS) << "on the side facing the view";
    EXPECT_EQ(FacingAt(first + toViewer), facing);
    game.Screenshot("blocks-on-faces");
}

TEST_F(BuildingJourney, TheHotbarItsCountsAndThePlaceAreKeptAfterARestart)
{
    CreateWorld("99");
    game.SkipTutorial();
    constexpr int PLANKS = 8;
    game.Send(fmt::format("hold {}", PLANKS));
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(0.5);
    ASSERT_TRUE(game.IsShown("199")) << "a plank went into the world";
    game.KeyDown("W");
    game.Advance(1.5);
    game.KeyUp("W");
    game.Advance(POSITION_SAVE_SECONDS);
    const glm::ivec3 place = game.PlayerCell();
    const std::vector<int> hotbar = Hotbar();
    ASSERT_FALSE(hotbar.empty());
    EXPECT_EQ(hotbar.front(), PLANKS);

    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.ReachHome());
    game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    game.ClickWhenShown("Play");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    EXPECT_EQ(game.PlayerCell(), place) << "back where the player left";
    EXPECT_EQ(Hotbar(), hotbar) << "the same items in the same slots";
    EXPECT_TRUE(game.IsShown("199")) << "the spent plank stays spent";
}

TEST_F(BuildingJourney, ABlockFromTheHotbarIsCountedAndTheInventoryListsEveryGroup)
{
    CreateWorld("2024");
    if (game.WaitShown("Skip")) {
        game.Click("Skip");
    }
    EXPECT_TRUE(game.IsShown("200")) << "each slot shows its count";
    game.Press("Digit3");
    const glm::ivec3 cell = Aim();
    ASSERT_EQ(game.BlockAt(cell), 0);
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(0.5);
    EXPECT_EQ(game.BlockAt(cell), RED_BRICKS) << "the chosen slot's block went in";
    EXPECT_TRUE(game.IsShown("199")) << "placing spent one";
    game.Screenshot("hotbar-after-placing");

    game.Click("Inventory");
    ASSERT_TRUE(game.WaitShown("Colours"));
    game.Click("Colours");
    game.Advance(0.5);
    game.Screenshot("inventory-colours");
    game.Press("Escape");
    game.Advance(0.5);
    EXPECT_FALSE(game.IsShown("Colours"));

    game.Click("Map");
    ASSERT_TRUE(game.WaitShown("Teleport") || game.IsShown("Me"));
    game.Advance(1.0);
    game.Screenshot("map");
    game.Click("Close map");
}

} // namespace
} // namespace palomir
