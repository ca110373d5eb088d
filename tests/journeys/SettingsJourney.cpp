// The device settings: each changed through the settings popup acts at once and is kept over a
// restart; the quality levels side by side; a fall in a world with the rescue on offers it.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace palomir {
namespace {

constexpr double WORLD_SETTLE_SECONDS = 4.0;
/// A popup's fade.
constexpr double POPUP_SECONDS = 0.8;

class SettingsJourney : public Journey {
protected:
    void EnterNewestWorld(bool create)
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
        game.ClickWhenShown(create ? "New world" : "Play");
        if (create) {
            game.ClickWhenShown("Create");
        }
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
        if (game.IsShown("Skip")) {
            game.Click("Skip");
            game.Advance(POPUP_SECONDS);
        }
    }
    /// What the settings do now, by name ("fps", "volume", "scale", "shadows", ...).
    std::map<std::string, double> Effects()
    {
        std::istringstream reply(game.Send("settings").value_or(""));
        std::map<std::string, double> effects;
        for (std::string pair; reply >> pair;) {
            const auto equals = pair.find('=');
            effects[pair.substr(0, equals)] = std::stod(pair.substr(equals + 1));
        }
        return effects;
    }
    /// Presses a slider at its middle and drags it `toward` the left (-1) or the right (+1)
    /// end, well past it; 0 leaves it at the middle.
    void Slide(const std::string& slider, int toward)
    {
        const std::optional<glm::ivec2> where = game.Where(slider);
        ASSERT_TRUE(where) << slider;
        const int width = game.WindowSize().first;
        const glm::ivec2 at = *where;
        const int to = toward < 0 ? 0 : toward > 0 ? width - 1 : at.x;
        game.Send(fmt::format("mouse down {} {}", at.x, at.y));
        game.Frames(1);
        for (int step = 1; step <= 4; ++step) {
            game.Send(fmt::format("mouse move {} {}", at.x + (to - at.x) * step / 4, at.y));
            game.Frames(1);
        }
        game.Send(fmt::format("mouse up {} {}", to, at.y));
        game.Frames(2);
    }
    float Height()
    {
        std::istringstream position(game.Send("position").value_or(""));
        float x = 0.0f;
        float y = 0.0f;
        position >> x >> y;
        return y;
    }
    void OpenSettings()
    {
        game.ClickWhenShown("Settings");
        game.Advance(POPUP_SECONDS);
    }
    void CloseSettings()
    {
        game.KeyDown("Escape");
        game.Frames(2);
        game.KeyUp("Escape");
        game.Advance(POPUP_SECONDS);
    }
};

TEST_F(SettingsJourney, EverySettingActsAtOnceAndIsKeptOverARestart)
{
    EnterNewestWorld(true);
    const auto defaults = Effects();
    EXPECT_EQ(defaults.at("fps"), 45);
    EXPECT_EQ(defaults.at("volume"), 1);
    EXPECT_EQ(defaults.at("scale"), 1);
    EXPECT_EQ(defaults.at("shadows"), 1);
    EXPECT_EQ(defaults.at("fov"), 68);
    const double fullView = defaults.at("view");
    game.Screenshot("settings-quality-high");

    // The quality levels, lowest first, each looked at.
    OpenSettings();
    Slide("Graphics slider", -1);
    const auto low = Effects();
    EXPECT_EQ(low.at("scale"), 0.5);
    EXPECT_EQ(low.at("shadows"), 0);
    EXPECT_LT(low.at("effects"), 1);
    EXPECT_LT(low.at("view"), fullView);
    CloseSettings();
    game.Advance(WORLD_SETTLE_SECONDS);
    game.Screenshot("settings-quality-low");
    OpenSettings();
    Slide("Graphics slider", 0);
    EXPECT_EQ(Effects().at("scale"), 0.75);
    CloseSettings();
    game.Advance(WORLD_SETTLE_SECONDS);
    game.Screenshot("settings-quality-medium");

    // Every other control, each to an end of its range.
    OpenSettings();
    game.Click("Sound switch");
    game.Frames(2);
    Slide("Frame rate slider", -1);
    Slide("Render distance slider", -1);
    Slide("Field of view slider", 1);
    const auto changed = Effects();
    EXPECT_EQ(changed.at("volume"), 0);
    EXPECT_EQ(changed.at("fps"), 30);
    EXPECT_LT(changed.at("view"), low.at("view")) << "a third of the distance, at Medium";
    EXPECT_EQ(changed.at("fov"), 90);
    game.Screenshot("settings-changed");
    CloseSettings();

    ASSERT_TRUE(game.Restart());
    EnterNewestWorld(false);
    auto kept = Effects();
    // The frame rate a stored step gives at start-up: 12 a step above 33.
    EXPECT_EQ(kept.at("fps"), 33);
    EXPECT_EQ(kept.at("volume"), 0);
    EXPECT_EQ(kept.at("scale"), 0.75);
    EXPECT_EQ(kept.at("view"), changed.at("view"));
    EXPECT_EQ(kept.at("fov"), 90);
    OpenSettings();
    game.Screenshot("settings-kept"); // the controls stand where they were left
    CloseSettings();
}

TEST_F(SettingsJourney, ALongFallInAWorldWithTheRescueOffersFlightToSafety)
{
    // The event's course switches the rescue on; a teleport drops the player from high up.
    ASSERT_TRUE(game.EnterEventWorld()) << game.Output();
    game.Coins(1000);
    game.ClickWhenShown("Map");
    game.Advance(POPUP_SECONDS);
    const auto [width, height] = game.WindowSize();
    // A spot on the map a little west of the player, away from the course.
    game.Send(fmt::format("tap {} {}", width / 2 - width / 10, height / 2));
    game.Advance(0.5);
    game.ClickWhenShown("Teleport");
    bool offered = false;
    for (int frame = 0; frame < 240 && !offered; ++frame) {
        game.Frames(1);
        offered = game.IsShown("Falling fast!");
    }
    ASSERT_TRUE(offered) << "the fall is fast enough for the rescue\n" << game.Output();
    game.Screenshot("fall-rescue-offer");
    game.Click("Fly to safety");
    // The rewarded video plays itself out, then the flight's countdown runs.
    ASSERT_TRUE(game.WaitShown("Flight left")) << game.Output();
    EXPECT_NE(game.Text("Flight left").find("s of flight left"), std::string::npos);
    const float rescuedAt = Height();
    game.Advance(2.0);
    EXPECT_GT(Height(), rescuedAt - 1.0f) << "the rescued player no longer falls";
    game.Screenshot("fall-rescue-flying");
    game.Advance(15.0);
    EXPECT_FALSE(game.IsShown("Flight left")) << "the flight ends";
    EXPECT_LT(Height(), rescuedAt - 2.0f) << "and the fall goes on";
}

} // namespace
} // namespace palomir
