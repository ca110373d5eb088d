// Building from blueprints through real input: bought, turned, placed and built block by block
// over a restart; built at once into a hill for coins.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace palomir {
namespace {

/// The reward popup eases in over a second.
constexpr double POPUP_SECONDS = 1.5;
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 720;
/// Taps keep to the middle of the window, clear of the joystick, the hotbar and the buttons
/// along the edges. Screen positions are pixels from the bottom left.
constexpr int LEFT_EDGE = 360;
constexpr int RIGHT_EDGE = 160;
constexpr int BOTTOM_EDGE = 120;
constexpr int TOP_EDGE = 140;
/// Pixels around the player's figure on screen that a tap keeps off.
constexpr float FIGURE_CLEARANCE = 160.0f;
/// A ghost block is tapped from no further than this.
constexpr float REACH = 9.0f;
constexpr int MOST_WALKING_STEPS = 20;
constexpr double WALKING_STEP_SECONDS = 0.2;
constexpr float ARRIVED = 0.6f;
/// How far from the building's side the player stands to build it.
constexpr float STAND_OFF = 2.5f;
/// Where the drags that turn the view begin, below the middle of the window.
constexpr glm::ivec2 DRAG_FROM{640, 200};
constexpr int SIDES = 4;
/// Degrees to the right of facing the building's middle, to look for ghost blocks.
constexpr float LOOKS[] = {0.0f, 30.0f, -30.0f};
constexpr int INSTANT_PRICE_A_BLOCK = 10;
/// The second catalogue entry: 60 coins, charged at 0.9 of that.
constexpr const char* STALL = "Market Stall";
constexpr int STALL_PRICE = 54;
constexpr int STALL_BLOCKS = 59;
/// Its rewards, paid × 1.1: 30 coins.
constexpr int STALL_COIN_REWARD = 33;
/// A point of the daily quests' list, from the window's top.
constexpr int QUEST_LIST_Y = 500;
constexpr int QUESTS_DOWN = -40;
constexpr int QUESTS_UP = 40;
constexpr const char* QUICK_BUILD_QUEST = "Build 1 blueprint at once";
constexpr int MOST_DAYS_TO_DRAW_A_QUEST = 40;
constexpr double DAY_SECONDS = 24.0 * 3600;

/// A placed blueprint's ghost as the driver reports it.
struct Ghost {
    int built = 0;
    int total = 0;
    struct Cell {
        glm::ivec3 at{0};
        int block = 0;
    };
    std::vector<Cell> offered;
};

std::vector<glm::ivec3> Sorted(const std::vector<Ghost::Cell>& cells)
{
    std::vector<glm::ivec3> sorted;
    sorted.reserve(cells.size());
    for (const Ghost::Cell& cell : cells) {
        sorted.push_back(cell.at);
    }
    std::sort(sorted.begin(), sorted.end(), [](glm::ivec3 a, glm::ivec3 b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return sorted;
}

class BlueprintBuildJourney : public Journey {
protected:
    void CreateWorld(const std::string& seed, const std::string& biome)
    {
        ASSERT_TRUE(game.CreateWorld({seed, biome}));
        if (game.IsShown("Skip")) {
            game.Click("Skip");
            game.Advance(1.0);
        }
    }
    std::vector<Ghost> Ghosts()
    {
        std::istringstream reply(game.Send("ghosts").value_or(""));
        std::vector<Ghost> ghosts;
        std::string word;
        while (reply >> word) {
            if (word == ";") {
                ghosts.emplace_back();
                reply >> ghosts.back().built >> ghosts.back().total;
                continue;
            }
            Ghost::Cell cell;
            cell.at.x = std::stoi(word);
            reply >> cell.at.y >> cell.at.z >> cell.block;
            ghosts.back().offered.push_back(cell);
        }
        return ghosts;
    }
    std::optional<glm::ivec2> OnScreen(glm::vec3 point)
    {
        const std::string reply =
            game.Send(fmt::format("screen {} {} {}", point.x, point.y, point.z)).value_or("none");
        if (reply == "none") {
            return std::nullopt;
        }
        glm::ivec2 at{0};
        std::istringstream(reply) >> at.x >> at.y;
        if (at.x < LEFT_EDGE || at.x > WINDOW_WIDTH - RIGHT_EDGE || at.y < BOTTOM_EDGE ||
            at.y > WINDOW_HEIGHT - TOP_EDGE) {
            return std::nullopt;
        }
        return at;
    }
    /// The offered ghost block that a tap there would meet, if it meets one.
    std::optional<Ghost::Cell> OfferedAt(const Ghost& ghost, glm::ivec2 at)
    {
        glm::ivec3 cell{0};
        std::istringstream(game.Send(fmt::format("meets {} {}", at.x, at.y)).value_or("")) >>
            cell.x >> cell.y >> cell.z;
        for (const Ghost::Cell& offered : ghost.offered) {
            if (offered.at == cell) {
                return offered;
            }
        }
        return std::nullopt;
    }
    void LookRight(int pixels) { game.DragView({pixels, 0}, DRAG_FROM); }
    /// Taps an offered ghost block that is in view and in reach, turning to look for one;
    /// the player holds one of its block first, as after gathering it.
    bool BuildOneGhostBlock()
    {
        if (TapAnOfferedBlock()) {
            return true;
        }
        // From where the player stands, facing the building and a little to each side; then
        // from the next side of it, walking round by its corners.
        for (int side = 0; side < SIDES; ++side) {
            for (const float look : LOOKS) {
                Face(middle);
                LookRight(static_cast<int>(look / GameDriver::DRAG_DEGREES_A_PIXEL));
                if (TapAnOfferedBlock()) {
                    return true;
                }
            }
            standingSide = (standingSide + 1) % SIDES;
            WalkTo(Corner(standingSide));
            WalkTo(Side(standingSide));
        }
        return false;
    }
    bool TapAnOfferedBlock()
    {
        const std::vector<Ghost> ghosts = Ghosts();
        if (ghosts.empty()) {
            return false;
        }
        const glm::vec3 feet = game.Feet();
        const glm::vec3 eye = feet + glm::vec3(0.0f, 1.5f, 0.0f);
        // A tap on the player's own figure goes to the figure.
        const std::optional<glm::ivec2> figure = OnScreen(feet + glm::vec3(0.0f, 1.0f, 0.0f));
        for (const Ghost::Cell& cell : ghosts.front().offered) {
            const glm::vec3 centre = glm::vec3(cell.at) + glm::vec3(0.5f);
            if (glm::distance(centre, eye) > REACH) {
                continue;
            }
            const std::optional<glm::ivec2> at = OnScreen(centre);
            if (!at ||
                (figure && glm::distance(glm::vec2(*at), glm::vec2(*figure)) < FIGURE_CLEARANCE)) {
                continue;
            }
            // The tap builds what it meets first: another ghost block may stand in front.
            const std::optional<Ghost::Cell> met = OfferedAt(ghosts.front(), *at);
            if (!met) {
                continue;
            }
            // The guide box on the first offered block takes a tap that passes through it,
            // even behind the block in front: hold its block too.
            game.SetStock(ghosts.front().offered.front().block, 1);
            game.SetStock(met->block, 1);
            game.Send(fmt::format("tap {} {}", at->x, at->y));
            game.Advance(0.5);
            return true;
        }
        return false;
    }
    /// Where the player stands to build from one side (0 +x, 1 +z, 2 -x, 3 -z), and the
    /// corner before it.
    glm::vec3 Side(int side) const
    {
        const glm::vec3 mid = middle;
        const glm::vec3 sides[SIDES] = {{hi.x + STAND_OFF, lo.y, mid.z},
                                        {mid.x, lo.y, hi.z + STAND_OFF},
                                        {lo.x - STAND_OFF, lo.y, mid.z},
                                        {mid.x, lo.y, lo.z - STAND_OFF}};
        return sides[side];
    }
    glm::vec3 Corner(int side) const
    {
        const glm::vec3 corners[SIDES] = {{hi.x + STAND_OFF, lo.y, lo.z - STAND_OFF},
                                          {hi.x + STAND_OFF, lo.y, hi.z + STAND_OFF},
                                          {lo.x - STAND_OFF, lo.y, hi.z + STAND_OFF},
                                          {lo.x - STAND_OFF, lo.y, lo.z - STAND_OFF}};
        return corners[side];
    }
    /// Turns the view to look along the ground toward `point`.
    void Face(glm::vec3 point)
    {
        const glm::vec3 to = point - game.Feet();
        // Positive yaw turns z toward x.
        const float wanted = glm::degrees(std::atan2(to.x, to.z));
        const float turn = std::remainder(wanted - game.View().x, 360.0f);
        LookRight(static_cast<int>(std::lround(turn / GameDriver::DRAG_DEGREES_A_PIXEL)));
    }
    /// Walks, with the forward key, toward a point on the ground, as far as the way is free.
    void WalkTo(glm::vec3 point)
    {
        for (int step = 0; step < MOST_WALKING_STEPS; ++step) {
            const glm::vec3 p = game.Feet();
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z)) < ARRIVED) {
                return;
            }
            Face(point);
            game.KeyDown("W");
            game.Advance(WALKING_STEP_SECONDS);
            game.KeyUp("W");
            game.Frames(2);
        }
    }
    /// Stands a little way out of the bottom layer of the ghost and faces it.
    void StepOutOf(const Ghost& ghost)
    {
        lo = glm::vec3(1e9f);
        hi = glm::vec3(-1e9f);
        for (const Ghost::Cell& cell : ghost.offered) {
            lo = glm::min(lo, glm::vec3(cell.at));
            hi = glm::max(hi, glm::vec3(cell.at) + glm::vec3(1.0f));
        }
        middle = (lo + hi) * 0.5f;
        standingSide = 0;
        WalkTo(Side(standingSide));
        Face(middle);
    }
    /// The building's bottom layer, as it was offered first.
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    glm::vec3 middle{0.0f};
    int standingSide = 0;
    /// The daily quests list to its end (down) or its start (up).
    void ScrollQuests(int notches)
    {
        const int height = game.WindowSize().second;
        game.Send(fmt::format("wheel {} {} {}", WINDOW_WIDTH / 2, height - QUEST_LIST_Y, notches));
        game.Advance(0.5);
    }
    void OpenPicker()
    {
        game.ClickWhenShown("Blueprints");
        ASSERT_TRUE(game.WaitShown("Catalogue")) << game.Output();
        game.Advance(1.0);
    }
    void OpenWorldAgain()
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
        game.ClickWhenShown("Play");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    }
};

TEST_F(BlueprintBuildJourney, ABoughtTurnedAndHalfBuiltBlueprintIsKeptAndPaysOnceWhenFinished)
{
    CreateWorld("31", "Flat");
    game.Coins(100);
    const int coins = game.Coins();
    OpenPicker();
    game.ClickWhenShown(STALL);
    game.ClickWhenShown("Buy");
    EXPECT_EQ(game.Coins(), coins - STALL_PRICE);
    ASSERT_TRUE(game.WaitShown("Build")) << "bought, it can be built";
    game.Click("Build");
    ASSERT_TRUE(game.WaitShown("Place"));
    game.Click("Rotate");
    // Two cells on, as seen from the camera, and the player stays where they stand.
    game.Click("MoveForward");
    game.Click("MoveForward");
    game.Click("Teleport");
    game.Advance(0.5);
    game.Screenshot("blueprint-placing");
    game.Click("Place");
    game.Advance(1.0);
    ASSERT_TRUE(game.WaitShown("Finish")) << "the tracker follows the new build";

    std::vector<Ghost> ghosts = Ghosts();
    ASSERT_EQ(ghosts.size(), 1u);
    const int total = ghosts[0].total;
    ASSERT_GT(total, 4);
    EXPECT_EQ(ghosts[0].built, 0);
    // The building stood at the player's feet: a few steps back, to build it from outside.
    StepOutOf(ghosts[0]);
    while (Ghosts().at(0).built < total / 2) {
        const int before = Ghosts().at(0).built;
        ASSERT_TRUE(BuildOneGhostBlock()) << "a ghost block in view and reach";
        ASSERT_EQ(Ghosts().at(0).built, before + 1) << game.Output();
    }
    game.Screenshot("blueprint-half-built");
    const Ghost half = Ghosts().at(0);

    ASSERT_TRUE(game.Restart());
    OpenWorldAgain();
    ghosts = Ghosts();
    ASSERT_EQ(ghosts.size(), 1u);
    // The same cells built and offered; a reopened world lists the offered ones in cell order.
    EXPECT_EQ(ghosts[0].built, half.built);
    EXPECT_EQ(Sorted(ghosts[0].offered), Sorted(half.offered)) << "the same ghost after a restart";

    // Finished for coins from the tracker; the reward is paid once however often claimed.
    const int remaining = (total - half.built) * INSTANT_PRICE_A_BLOCK;
    game.Coins(remaining);
    const int beforeFinish = game.Coins();
    game.ClickWhenShown("Finish");
    game.Advance(POPUP_SECONDS);
    EXPECT_EQ(game.Coins(), beforeFinish - remaining);
    EXPECT_TRUE(Ghosts().empty()) << "the finished build is no ghost any more";
    ASSERT_TRUE(game.WaitShown("Claim"));
    game.Screenshot("blueprint-finished");
    game.Click("Claim");
    if (game.IsShown("Claim")) {
        game.Click("Claim");
    }
    game.ClickWhenShown("Collect");
    game.Advance(POPUP_SECONDS);
    EXPECT_EQ(game.Coins(), beforeFinish - remaining + STALL_COIN_REWARD);
}

TEST_F(BlueprintBuildJourney, AnInstantBuildIntoAHillWarnsChargesAndCountsForItsQuest)
{
    CreateWorld("47", "Flat");
    // A day on which the quick build is one of the daily quests.
    bool drawn = false;
    for (int day = 0; day < MOST_DAYS_TO_DRAW_A_QUEST && !drawn; ++day) {
        game.ClickWhenShown("Quests");
        ASSERT_TRUE(game.WaitShown("Daily quests"));
        ScrollQuests(QUESTS_DOWN);
        drawn = game.IsShown(QUICK_BUILD_QUEST);
        game.KeyDown("Escape");
        game.KeyUp("Escape");
        game.Advance(1.0);
        if (!drawn) {
            game.ShiftCalendar(DAY_SECONDS);
            game.Advance(1.0);
        }
    }
    ASSERT_TRUE(drawn) << "the quick build is drawn within " << MOST_DAYS_TO_DRAW_A_QUEST
                       << " days";

    // Not the first entry, whose build is also the main quest's step.
    game.Coins(STALL_PRICE);
    OpenPicker();
    game.ClickWhenShown(STALL);
    game.ClickWhenShown("Buy");
    game.ClickWhenShown("Build");
    ASSERT_TRUE(game.WaitShown("Place"));
    // Down into the ground: the bottom layer meets the hill's blocks.
    game.Click("MoveDown");
    game.Advance(0.5);
    const int price = STALL_BLOCKS * INSTANT_PRICE_A_BLOCK;
    game.Coins(price);
    const int coins = game.Coins();
    game.Screenshot("blueprint-into-the-hill");
    game.Click("Build now");
    ASSERT_TRUE(game.WaitShown("Some blocks are colliding with other blocks, do you want to build "
                               "anyway?"));
    EXPECT_EQ(game.Coins(), coins) << "nothing is charged before the answer";
    game.Click("Yes");
    game.Advance(POPUP_SECONDS);
    EXPECT_EQ(game.Coins(), coins - price);
    ASSERT_TRUE(game.WaitShown("Claim")) << "the build is complete";
    game.Click("Claim");
    game.ClickWhenShown("Collect");
    game.Advance(POPUP_SECONDS);

    EXPECT_TRUE(game.IsShown("Quests red dot")) << "a finished quest waits to be claimed";
    game.ClickWhenShown("Quests");
    ASSERT_TRUE(game.WaitShown("Daily quests"));
    game.Advance(1.0);
    ScrollQuests(QUESTS_UP);
    // A finished quest comes first, before the main quest, which this build is no step of.
    EXPECT_TRUE(game.IsShown(QUICK_BUILD_QUEST));
    EXPECT_TRUE(game.IsShown("1/1")) << "the quick build counted";
    EXPECT_TRUE(game.IsShown("Claim"));
    game.Screenshot("blueprint-quick-build-quest");
}

} // namespace
} // namespace palomir
