// A player's sign in a flat world: its text shows in the world and stays after a restart. The
// course blocks are played in the logic journey.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

namespace palomir {
namespace {

constexpr double WALK_CLOSER_SECONDS = 1.0;
/// Wheel notches that scroll the inventory's tab list to its end.
constexpr int TAB_SCROLL = -10;

using Cell = std::tuple<int, int, int>;

class CourseJourney : public Journey {
protected:
    void CreateFlatWorld()
    {
        ASSERT_TRUE(game.CreateWorld({.biome = "Flat"}));
        game.SkipTutorial();
    }
    void OpenNewestWorld()
    {
        ASSERT_TRUE(game.OpenNewestWorld());
        game.SkipTutorial();
    }
    /// The cell a tap at a screen point (from the bottom left) would place into.
    std::optional<glm::ivec3> AimAt(glm::ivec2 point)
    {
        const auto reply = game.Send(fmt::format("aim {} {}", point.x, point.y));
        if (!reply || *reply == "none") {
            return std::nullopt;
        }
        glm::ivec3 cell{0};
        std::istringstream(*reply) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    /// Chooses an item from an inventory tab into the first hotbar slot.
    void Choose(const std::string& tab, const std::string& item)
    {
        game.Press("Digit1");
        game.Click("Inventory");
        ASSERT_TRUE(game.WaitShown("Basic"));
        // The later tabs lie below the list's fold: the wheel brings them up.
        const auto basic = game.Where("Basic");
        ASSERT_TRUE(basic.has_value());
        game.Send(fmt::format("wheel {} {} {}", basic->x, basic->y, TAB_SCROLL));
        game.Advance(0.3);
        ASSERT_TRUE(game.WaitShown(tab));
        game.Click(tab);
        game.Advance(0.3);
        game.Screenshot("course-debug-tab");
        ASSERT_TRUE(game.WaitShown(item)) << item;
        game.Click(item);
        game.Advance(0.2);
        game.Press("Escape");
        game.Advance(0.3);
    }
    void TapAt(glm::ivec2 point)
    {
        game.Send(fmt::format("tap {} {}", point.x, point.y));
        game.Advance(0.3);
    }
    /// Walks up to what stands ahead and looks through the player's eyes.
    void LookCloser()
    {
        game.Press("V");
        game.KeyDown("W");
        game.Advance(WALK_CLOSER_SECONDS);
        game.KeyUp("W");
        game.Advance(0.5);
    }
    /// Back to where `LookCloser` started, seen from behind.
    void LookBack()
    {
        game.KeyDown("S");
        game.Advance(WALK_CLOSER_SECONDS);
        game.KeyUp("S");
        game.Press("V");
        game.Advance(0.5);
    }
    /// Places the chosen item; the first of a kind brings its help page, which is closed.
    void PlaceAt(glm::ivec2 point)
    {
        TapAt(point);
        game.Advance(0.5);
        if (game.IsShown("How to play")) {
            game.Press("Escape");
            game.Advance(0.5);
        }
    }
};

constexpr glm::ivec2 AHEAD{640, 440};
/// A little above: the board of a sign standing on the cell ahead.
constexpr glm::ivec2 SIGN_BOARD{640, 478};

TEST_F(CourseJourney, ASignsTextShowsInTheWorldAlsoAfterARestart)
{
    CreateFlatWorld();
    const std::optional<glm::ivec3> cell = AimAt(AHEAD);
    ASSERT_TRUE(cell.has_value()) << game.Output();
    Choose("Special", "Sign");
    PlaceAt(AHEAD);
    ASSERT_GT(game.BlockAt(*cell), 0) << "the sign stands";
    game.Screenshot("course-debug-placed");
    TapAt(SIGN_BOARD); // a tap on the sign opens its editor
    game.Screenshot("course-debug-tapped");
    game.ClickWhenShown("Line 1");
    // Past 14 characters the text goes on in the next line.
    game.Type("Welcome to the harbour");
    game.Advance(0.2);
    game.Screenshot("sign-editor");
    EXPECT_TRUE(game.IsShown("Welcome to the"));
    EXPECT_TRUE(game.IsShown(" harbour"));
    game.Click("Save");
    game.Advance(0.5);
    EXPECT_FALSE(game.IsShown("Line 1")) << "the editor closed";
    LookCloser();
    game.Screenshot("sign-in-the-world");
    LookBack();
    game.Advance(2.5); // the position is saved every 2 s

    ASSERT_TRUE(game.Restart());
    OpenNewestWorld();
    game.Advance(1.0);
    LookCloser();
    game.Screenshot("sign-after-a-restart");
    LookBack();
    TapAt(SIGN_BOARD);
    ASSERT_TRUE(game.WaitShown("Welcome to the"))
        << "the editor opens with the stored text" << game.Output();
    EXPECT_TRUE(game.IsShown(" harbour"));
    game.Click("Close");
}

} // namespace
} // namespace palomir
