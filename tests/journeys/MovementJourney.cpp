// Moving about as a player does: walking, a step up and a wall, a jump, a ladder, both views,
// flying, and swimming in a lake.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace palomir {
namespace {

constexpr double POLL_SECONDS = 0.1;
constexpr int RED_BRICKS = 6;
constexpr int LADDER = 194;
/// The eyes stand this high above the feet; the third-person view keeps well behind them.
constexpr float EYES = 1.6f;
constexpr float BEHIND = 2.5f;

class MovementJourney : public Journey {
protected:
    void CreateWorld(const std::string& seed, const std::string& biome)
    {
        ASSERT_TRUE(game.CreateWorld({.seed = seed, .biome = biome})) << game.Output();
        game.SkipTutorial();
    }
    /// How far the view is seen from the figure's eyes.
    float ViewFromEyes()
    {
        glm::vec3 eye{0.0f};
        glm::vec3 figure{0.0f};
        std::istringstream(game.Send("camera").value_or("")) >> eye.x >> eye.y >> eye.z >>
            figure.x >> figure.y >> figure.z;
        return glm::length(eye - figure - glm::vec3(0.0f, EYES, 0.0f));
    }
    /// Turns the view to a yaw and pitch, and lets the camera come to rest.
    void Look(float yaw, float pitch)
    {
        game.LookTo(yaw, pitch);
        game.Advance(0.3);
    }
    /// Taps a point of the world where it is drawn.
    void TapAt(glm::vec3 point)
    {
        const auto screen = game.Send(fmt::format("screen {} {} {}", point.x, point.y, point.z));
        ASSERT_TRUE(screen && *screen != "none") << "the point is in view";
        game.Send("tap " + *screen);
        game.Advance(0.3);
    }
    /// Places red bricks on the ground, tapping the top of the cell below each: a step one
    /// block high across the way two cells ahead of `feet`, and a wall two high six ahead, both
    /// three wide; `wall` is the wall's middle bottom cell.
    void BuildAStepAndAWall(glm::ivec3 feet, glm::ivec3& wall)
    {
        game.Send(fmt::format("hold {}", RED_BRICKS));
        const glm::ivec3 step = feet + AHEAD * 2;
        for (int side = -1; side <= 1; ++side) {
            const glm::ivec3 block = step + glm::ivec3(side, 0, 0);
            TapAt(OnTopOf(block - glm::ivec3(0, 1, 0)));
            ASSERT_EQ(game.BlockAt(block), RED_BRICKS) << side;
        }
        wall = feet + AHEAD * 6;
        for (int side = -1; side <= 1; ++side) {
            const glm::ivec3 column = wall + glm::ivec3(side, 0, 0);
            TapAt(OnTopOf(column - glm::ivec3(0, 1, 0)));
            TapAt(OnTopOf(column));
            ASSERT_EQ(game.BlockAt(column + glm::ivec3(0, 1, 0)), RED_BRICKS) << side;
        }
    }
    /// Ladders up the wall's three columns, placed on its face toward the player.
    void LayLaddersUp(glm::ivec3 wall)
    {
        game.Send(fmt::format("hold {}", LADDER));
        for (int side = -1; side <= 1; ++side) {
            for (int level = 0; level < 2; ++level) {
                const glm::ivec3 brick = wall + glm::ivec3(side, level, 0);
                TapAt(glm::vec3(brick) + glm::vec3(0.5f, 0.5f, 0.0f));
                EXPECT_EQ(game.BlockAt(brick - AHEAD), LADDER) << side << " " << level;
            }
        }
    }
    /// Up with Space, pressing on toward the wall, until the feet are over its top or three
    /// seconds have passed.
    void ClimbOnto(const std::function<bool()>& onTheWall)
    {
        game.KeyDown("W");
        game.KeyDown("Space");
        for (double held = 0.0; held < 3.0 && !onTheWall(); held += POLL_SECONDS) {
            game.Advance(POLL_SECONDS);
        }
        game.KeyUp("Space");
        game.KeyUp("W");
        game.Advance(0.5);
    }
    static glm::vec3 OnTopOf(glm::ivec3 cell)
    {
        return glm::vec3(cell) + glm::vec3(0.5f, 1.0f, 0.5f);
    }

    /// The way the view looks once `Look(0, ...)` has turned it: along +z.
    static constexpr glm::ivec3 AHEAD{0, 0, 1};
    /// Holds a key for `seconds` and answers the highest the feet went meanwhile.
    float HoldKey(const std::string& key, double seconds)
    {
        float highest = game.Feet().y;
        game.KeyDown(key);
        for (double held = 0.0; held < seconds; held += POLL_SECONDS) {
            game.Advance(POLL_SECONDS);
            highest = std::max(highest, game.Feet().y);
        }
        game.KeyUp(key);
        game.Frames(2);
        return highest;
    }
};

TEST_F(MovementJourney, AWalkerStepsUpOneBlockStopsAtTwoJumpsAndClimbsALadder)
{
    CreateWorld("77", "Flat");
    Look(0.0f, 20.0f); // along +z, a little down
    const glm::vec3 start = game.Feet();
    glm::ivec3 wall{0};
    ASSERT_NO_FATAL_FAILURE(BuildAStepAndAWall(glm::ivec3(glm::floor(start)), wall));
    game.Screenshot("movement-step-and-wall");

    // Walking: up onto the block, down again, and stopped by the wall.
    const float highest = HoldKey("W", 3.0);
    const glm::vec3 stopped = game.Feet();
    EXPECT_GT(highest, start.y + 0.9f) << "stepped up one block";
    EXPECT_NEAR(stopped.y, start.y, 0.1f) << "and down again";
    EXPECT_GT(stopped.z, start.z + 4.0f) << "walked on";
    EXPECT_LT(stopped.z, static_cast<float>(wall.z)) << "the wall two high stops the walker";

    // A jump goes up about a block and comes down where it left.
    const float jumped = HoldKey("Space", 0.8);
    EXPECT_GT(jumped, stopped.y + 0.8f);
    EXPECT_NEAR(game.Feet().y, stopped.y, 0.1f);

    // A ladder up the wall, placed on its face from a step back, takes the climber to its top.
    HoldKey("S", 0.4);
    LayLaddersUp(wall);
    game.Screenshot("movement-ladder");
    HoldKey("W", 0.6);
    const auto onTheWall = [&] {
        const glm::vec3 at = game.Feet();
        return at.y > start.y + 1.95f && at.z > static_cast<float>(wall.z);
    };
    ClimbOnto(onTheWall);
    EXPECT_TRUE(onTheWall()) << "up the ladder and onto the wall";
    EXPECT_NEAR(game.Feet().y, start.y + 2.0f, 0.1f) << "standing on it";
}

TEST_F(MovementJourney, TheViewButtonSwitchesViewsAndAFlyerRisesSinksAndFallsOnceItStops)
{
    CreateWorld("77", "Flat");
    Look(0.0f, 20.0f);

    // Both views: the player's own eyes, and from behind.
    EXPECT_GT(ViewFromEyes(), BEHIND) << "third-person at first";
    game.Press("V");
    game.Advance(0.3);
    EXPECT_LT(ViewFromEyes(), 0.1f) << "the view button gives the player's own view";
    game.Screenshot("movement-first-person");
    game.Press("V");
    game.Advance(0.5);
    EXPECT_GT(ViewFromEyes(), BEHIND);

    // Flying: up while Space is held, down with Shift, and a fall once it is off.
    game.Press("G");
    const float before = game.Feet().y;
    const float flown = HoldKey("Space", 1.0);
    EXPECT_GT(flown, before + 3.0f) << "flying up";
    game.Screenshot("movement-flying");
    const float high = game.Feet().y;
    HoldKey("LeftShift", 0.5);
    EXPECT_LT(game.Feet().y, high - 1.0f) << "and down";
    EXPECT_TRUE(game.IsShown("Up")) << "the up and down buttons stand in for the jump";
    game.Press("G");
    game.Advance(2.0);
    EXPECT_LT(game.Feet().y, high - 1.5f) << "falling once flying is off";
    EXPECT_FALSE(game.IsShown("Up"));
}

TEST_F(MovementJourney, AWalkerSwimsInTheLakeBesideTheSpawnAndSpaceSwimsUp)
{
    CreateWorld("1618", "");
    const glm::vec3 start = game.Feet();
    Look(-40.0f, 20.0f); // toward the lake on the left
    game.KeyDown("W");
    bool swimming = false;
    for (double walked = 0.0; walked < GameDriver::SHOWN_SECONDS && !swimming;
         walked += POLL_SECONDS) {
        game.Advance(POLL_SECONDS);
        swimming = game.IsShown("Up");
    }
    game.KeyUp("W");
    ASSERT_TRUE(swimming) << "the lake ahead of the spawn is reached, and swum in";
    game.Advance(1.0);
    EXPECT_LT(game.Feet().y, start.y) << "down in the water";
    game.Screenshot("movement-swimming");
    const float inWater = game.Feet().y;
    const float risen = HoldKey("Space", 0.6);
    EXPECT_GT(risen, inWater) << "Space swims up";
}

} // namespace
} // namespace palomir
