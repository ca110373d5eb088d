// The timed event: its countdown on Home, its popup and board, and a run of its course with a
// paid hint and a return to a checkpoint.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr double HOME_SETTLE_SECONDS = 2.0;
constexpr double WORLD_SETTLE_SECONDS = 4.0;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;
constexpr double STEER_SECONDS = 0.05;
/// Steps a leg of the course may take before the run counts as stuck.
constexpr int LEG_STEPS = 400;
constexpr int MAX_FALLS = 12;
constexpr float REACHED = 0.4f;
/// A long hop jumps again this far from its landing: a walking jump carries about 2.4 cells.
constexpr float TAKE_OFF = 2.2f;

/// The view looks along +x+z when a world opens, so each movement key combination walks one
/// of eight fixed directions.
struct Heading {
    glm::vec2 direction;
    std::vector<std::string> keys;
};
const std::array<Heading, 8> HEADINGS{{
    {{1, 1}, {"W"}},
    {{1, 0}, {"W", "D"}},
    {{1, -1}, {"D"}},
    {{0, -1}, {"S", "D"}},
    {{-1, -1}, {"S"}},
    {{-1, 0}, {"S", "A"}},
    {{-1, 1}, {"A"}},
    {{0, 1}, {"W", "A"}},
}};

class EventJourney : public Journey {
protected:
    std::set<std::string> held;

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
    glm::ivec3 PlayerCell()
    {
        glm::ivec3 cell{0};
        std::istringstream(game.Send("player").value_or("")) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    int Coins(int add = 0)
    {
        return std::stoi(game.Send("coins " + std::to_string(add)).value_or("0"));
    }
    glm::vec3 Feet()
    {
        glm::vec3 p{0.0f};
        std::istringstream(game.Send("position").value_or("")) >> p.x >> p.y >> p.z;
        return p;
    }
    /// Holds exactly these movement keys.
    void Hold(const std::vector<std::string>& keys)
    {
        for (const char* key : {"W", "A", "S", "D", "Space"}) {
            const bool wanted = std::find(keys.begin(), keys.end(), key) != keys.end();
            if (wanted != held.contains(key)) {
                wanted ? game.KeyDown(key) : game.KeyUp(key);
                wanted ? (void)held.insert(key) : (void)held.erase(key);
            }
        }
    }
    /// One stretch of the run: walk to a point on the same platform, or hop to the next one.
    struct Leg {
        glm::vec3 goal;
        bool hop = false;
    };
    /// The course's legs from its recipe: each platform's far edge, then a hop to the next
    /// one's near edge, standing on top.
    static std::vector<Leg> CourseLegs()
    {
        std::ifstream in(std::string(PALOMIR_ASSET_DIR) + "/worlds/event.json");
        const nlohmann::json recipe = nlohmann::json::parse(in);
        std::vector<Leg> legs;
        const auto top = [](const nlohmann::json& cell) {
            return glm::vec3(cell[0].get<float>() + 0.5f, cell[1].get<float>() + 1.0f,
                             cell[2].get<float>() + 0.5f);
        };
        for (const auto& hint : recipe["hints"]) {
            legs.push_back({top(hint["at"]), false});
            legs.push_back({top(hint["toward"]), true});
        }
        return legs;
    }
    /// Steers toward a leg's goal with the movement keys, as a player would; false when the
    /// player fell or got stuck on the way.
    bool RunLeg(const Leg& leg)
    {
        bool jumped = false;
        for (int step = 0; step < LEG_STEPS; ++step) {
            const glm::vec3 feet = Feet();
            const glm::vec2 to(leg.goal.x - feet.x, leg.goal.z - feet.z);
            const float distance = glm::length(to);
            if (distance < REACHED && std::abs(feet.y - leg.goal.y) < 0.6f) {
                return true;
            }
            if (feet.y < leg.goal.y - 4.0f && leg.goal.y - feet.y < 50.0f &&
                !climbingTo(leg, feet)) {
                return false; // fell
            }
            const Heading* best = &HEADINGS[0];
            for (const Heading& h : HEADINGS) {
                if (glm::dot(glm::normalize(h.direction), to) >
                    glm::dot(glm::normalize(best->direction), to)) {
                    best = &h;
                }
            }
            std::vector<std::string> keys =
                distance < REACHED ? std::vector<std::string>{} : best->keys;
            // On a ladder the jump key climbs.
            if (climbingTo(leg, feet)) {
                keys.push_back("Space");
            }
            Hold(keys);
            // A hop leaves from the platform's edge at once, and a long one hops again close
            // to its landing.
            const bool takeOff = step == 0 || (!jumped && distance < TAKE_OFF && distance > 1.2f);
            if (leg.hop && takeOff && !climbingTo(leg, feet) && !held.contains("Space")) {
                jumped = step > 0;
                game.KeyDown("Space");
                game.Advance(STEER_SECONDS);
                game.KeyUp("Space");
            }
            game.Advance(STEER_SECONDS);
        }
        return false;
    }
    static bool climbingTo(const Leg& leg, glm::vec3 feet) { return leg.goal.y > feet.y + 2.0f; }
    /// Runs the legs; after a fall (the net below sends the player back to a checkpoint) it
    /// goes on from the leg nearest to where the player stands.
    bool RunLegs(std::vector<Leg> route, int* falls)
    {
        size_t leg = 0;
        while (leg < route.size()) {
            const bool done = RunLeg(route[leg]);
            Hold({});
            game.Advance(0.3);
            if (done) {
                ++leg;
                continue;
            }
            const glm::vec3 at = Feet();
            std::fprintf(stderr, "leg %zu goal %.1f %.1f %.1f at %.1f %.1f %.1f\n", leg,
                         route[leg].goal.x, route[leg].goal.y, route[leg].goal.z, at.x, at.y, at.z);
            if (++*falls > MAX_FALLS) {
                return false;
            }
            game.Advance(2.0); // the net's return
            const glm::vec3 feet = Feet();
            size_t nearest = 0;
            for (size_t k = 0; k < route.size(); ++k) {
                if (!route[k].hop &&
                    glm::distance(route[k].goal, feet) < glm::distance(route[nearest].goal, feet)) {
                    nearest = k;
                }
            }
            leg = nearest;
        }
        return true;
    }
    void EnterEventWorld()
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(HOME_SETTLE_SECONDS);
        ClickWhenShown("Event");
        ClickWhenShown("Enter");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
    }
};

TEST_F(EventJourney, TheEventCountsDownOnHomeAndOpensItsCourse)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Advance(HOME_SETTLE_SECONDS);
    ASSERT_TRUE(WaitShown("Event time left"));
    game.Screenshot("event-home");
    ClickWhenShown("Event");
    ASSERT_TRUE(WaitShown("Enter"));
    game.Advance(1.0);
    game.Screenshot("event-popup");
    game.Click("Enter");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(WORLD_SETTLE_SECONDS);
    game.Screenshot("event-course");
}

TEST_F(EventJourney, ARunStartsOnItsPadAFallReturnsToTheCheckpointAndAHintIsBought)
{
    EnterEventWorld();
    // Standing by the spawn point, the first hint is free.
    ASSERT_TRUE(WaitShown("Hint time left")) << game.Output();
    game.Screenshot("event-hint-arrows");
    const glm::ivec3 spawn = PlayerCell();
    EXPECT_EQ(spawn.y, 15) << "on the start plaza";

    // East over the start pad and off the plaza's edge, down onto the net below the course.
    game.KeyDown("W");
    game.KeyDown("D");
    game.Advance(4.0);
    game.KeyUp("W");
    game.KeyUp("D");
    game.Advance(2.0);
    ASSERT_TRUE(WaitShown("Run time")) << "the start pad started the run";
    const glm::ivec3 back = PlayerCell();
    EXPECT_EQ(back.y, 15) << "the net sent the player back to the checkpoint";
    EXPECT_LT(back.x, 4845);
    game.Screenshot("event-run");

    // Once the free hint is over, the next one costs coins.
    game.Advance(32.0);
    ASSERT_FALSE(game.IsShown("Hint time left"));
    const int coins = Coins(500);
    game.Click("Hint button");
    game.Advance(0.5);
    EXPECT_TRUE(game.IsShown("Hint time left"));
    EXPECT_EQ(Coins(), coins - 200);

    // The reset popup takes the player to the course's restart platform.
    game.Click("Restart run");
    ClickWhenShown("Last checkpoint");
    game.Advance(2.0);
    const glm::ivec3 restart = PlayerCell();
    EXPECT_EQ(restart.x, 4841);
    EXPECT_EQ(restart.z, 4608);
}

TEST_F(EventJourney, TheCourseIsRunToTheFinishAndTheTimeIsOnTheBoard)
{
    EnterEventWorld();
    int falls = 0;
    std::vector<Leg> route = CourseLegs();
    route.push_back({{4975.5f, 104.0f, 4613.5f}, false}); // the finish pad
    // From the spawn point over the start pad, then platform by platform to the finish.
    ASSERT_TRUE(RunLegs(route, &falls)) << "stuck after " << falls << " falls";
    game.Advance(1.0);
    game.Screenshot("event-finish");
    ClickWhenShown("Exit");
    ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
    game.Advance(HOME_SETTLE_SECONDS);
    ClickWhenShown("Event");
    ASSERT_TRUE(WaitShown("Enter"));
    game.Advance(2.0);
    EXPECT_FALSE(game.IsShown("No runs yet. Be the first!"));
    EXPECT_FALSE(game.IsShown("--:--")) << "the player's own best shows a time";
    game.Screenshot("event-board");
}

} // namespace
} // namespace palomir
