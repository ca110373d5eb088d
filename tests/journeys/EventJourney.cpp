// The timed event: its countdown on Home, its popup and board, a run of its course with a
// paid hint and a return to a checkpoint, and the runners that run it beside the player.
#include "community/event/EventLeaderBoard.h"
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

/// How often the steering looks where the player is: two frames.
constexpr double STEER_SECONDS = 2.0 / 45.0;
/// Steering steps a leg of the course may take before the run counts as stuck.
constexpr int LEG_STEPS = 600;
constexpr int MAX_FALLS = 12;
/// Close enough to a leg's goal to count it reached.
constexpr float REACHED = 0.3f;
/// In the air the keys let go this close above the goal, and the player drops onto it.
constexpr float OVER_GOAL = 0.2f;
/// A sprinting jump carries about four cells upward and onward: one this close jumps again.
constexpr float HOP_REACH = 3.0f;
/// Below the leg's start and goal by this much, the player has fallen.
constexpr float FALLEN = 3.0f;
constexpr float DEGREES = 3.14159265f / 180.0f;
/// The gold platform's far side and its checkpoint, halfway up the course.
constexpr float GOLD_FAR_X = 4892.0f;
constexpr float GOLD_CHECKPOINT_X = 4891.5f;
constexpr int HINT_SECONDS = 40;
constexpr int HINT_PRICE = 200;
constexpr int HINT_COINS_GIVEN = 500;

/// The course, as its world file lays it out: the platform of the second track where the map's
/// teleport lands, and the ladder up the tower after the slide.
constexpr int TILE_PIXELS = 112;
/// The middle of the platform's chunk, on the course's line.
constexpr float PLATFORM_MIDDLE_X = 4936.0f;
constexpr float PLATFORM_MIDDLE_Z = 4610.0f;
constexpr int DRAG_STEPS = 8;
constexpr float PLATFORM_TOP = 57.0f;
constexpr float LADDER_X = 4949.0f;
constexpr float LADDER_FOOT = 59.0f;

/// Runners come on every pass; this long gives one the time to reach the ladder.
constexpr double RUN_SECONDS = 70.0;

struct Runner {
    std::string name;
    glm::vec3 feet{0.0f};
};

/// What the runners did that the course asks of them.
struct RunnerLog {
    bool seen = false;
    float firstSeen = 0.0f;
    /// Risen above where it first stood, before the ladder: platforms a block higher, across
    /// gaps, are reached only by jumping.
    float highestBeforeLadder = -1e9f;
    float lowestSeen = 1e9f;
    float highestSeen = -1e9f;
    bool climbedTheLadder = false;
    float farthestX = 0.0f;
};

class EventJourney : public Journey {
protected:
    void PressEscape()
    {
        game.Press("Escape");
        game.Advance(0.5);
    }
    /// Buys a hint once the free one is over, with coins given for it: the arrows show again
    /// and the hint's price is paid.
    void BuyAHint()
    {
        ASSERT_FALSE(game.IsShown("Hint time left"));
        const int coins = game.Coins(HINT_COINS_GIVEN);
        game.Click("Hint button");
        game.Advance(0.5);
        EXPECT_TRUE(game.IsShown("Hint time left"));
        EXPECT_EQ(game.Coins(), coins - HINT_PRICE);
    }

    /// One stretch of the run: a walk to a point of the same platform, or a hop (or climb) to
    /// the next one.
    struct Leg {
        glm::vec3 goal;
        bool hop = false;
    };

    /// The course's legs from its recipe: to each hint block on a platform's far side, then a
    /// hop to where its arrow points, standing on top.
    static std::vector<Leg> CourseLegs()
    {
        std::ifstream in(std::string(PALOMIR_ASSET_DIR) + "/worlds/event.json");
        const nlohmann::json recipe = nlohmann::json::parse(in);
        const auto top = [](const nlohmann::json& cell) {
            return glm::vec3(cell[0].get<float>() + 0.5f, cell[1].get<float>() + 1.0f,
                             cell[2].get<float>() + 0.5f);
        };
        std::vector<Leg> legs;
        for (const auto& hint : recipe["hints"]) {
            legs.push_back({top(hint["at"]), false});
            legs.push_back({top(hint["toward"]), true});
        }
        return legs;
    }

    /// The keys that walk the view's forward and right, from its yaw.
    void ReadHeading()
    {
        const float yaw = game.View().x;
        forward = {std::sin(yaw * DEGREES), std::cos(yaw * DEGREES)};
        right = {std::cos(yaw * DEGREES), -std::sin(yaw * DEGREES)};
    }

    /// Holds exactly these keys.
    void Hold(const std::set<std::string>& keys)
    {
        for (const char* key : {"W", "A", "S", "D", "Space"}) {
            const bool wanted = keys.contains(key);
            if (wanted != held.contains(key)) {
                wanted ? game.KeyDown(key) : game.KeyUp(key);
                wanted ? (void)held.insert(key) : (void)held.erase(key);
            }
        }
    }

    /// The movement keys, of the eight ways they walk, that go most nearly along `to`.
    std::set<std::string> KeysToward(glm::vec2 to) const
    {
        const glm::vec2 way = glm::normalize(to);
        std::set<std::string> best;
        float bestDot = -2.0f;
        for (int f = -1; f <= 1; ++f) {
            for (int r = -1; r <= 1; ++r) {
                if (f == 0 && r == 0) {
                    continue;
                }
                const float dot =
                    glm::dot(glm::normalize(forward * float(f) + right * float(r)), way);
                if (dot > bestDot) {
                    bestDot = dot;
                    best.clear();
                    if (f != 0) {
                        best.insert(f > 0 ? "W" : "S");
                    }
                    if (r != 0) {
                        best.insert(r > 0 ? "D" : "A");
                    }
                }
            }
        }
        return best;
    }

    /// Steers toward a leg's goal with the movement keys, jumping where a hop needs it and
    /// holding the jump key up a ladder; false when the player fell or got stuck.
    bool RunLeg(const Leg& leg)
    {
        const float startY = game.Feet().y;
        float lastY = startY;
        for (int step = 0; step < LEG_STEPS; ++step) {
            const glm::vec3 feet = game.Feet();
            const glm::vec2 to(leg.goal.x - feet.x, leg.goal.z - feet.z);
            const float distance = glm::length(to);
            const bool still = std::abs(feet.y - lastY) < 0.01f;
            lastY = feet.y;
            if (distance < REACHED && std::abs(feet.y - leg.goal.y) < 0.1f && still) {
                return true;
            }
            if (feet.y < std::min(startY, leg.goal.y) - FALLEN) {
                return false;
            }
            const bool climbing = leg.goal.y > feet.y + 1.5f && distance < 1.5f;
            std::set<std::string> keys;
            const bool airborne = !still;
            if (distance > (airborne ? OVER_GOAL : REACHED * 0.5f)) {
                keys = KeysToward(to);
            }
            if (climbing) {
                keys.insert("Space");
            }
            Hold(keys);
            const bool wantsJump = leg.hop && !climbing && still && leg.goal.y > feet.y - 0.5f &&
                                   (step == 0 || distance < HOP_REACH);
            if (wantsJump && distance > REACHED) {
                game.KeyDown("Space");
                game.Frames(1);
                game.KeyUp("Space");
            }
            game.Advance(STEER_SECONDS);
        }
        return false;
    }

    /// Runs the legs from `first`; after a fall (the net below returns the player to the last
    /// checkpoint) it goes on from the walk leg nearest to where the player stands.
    bool RunLegs(const std::vector<Leg>& route, size_t first, size_t end, int* falls)
    {
        size_t leg = first;
        while (leg < end) {
            const bool done = RunLeg(route[leg]);
            Hold({});
            game.Frames(2);
            if (done) {
                ++leg;
                continue;
            }
            const glm::vec3 at = game.Feet();
            std::cerr << "leg " << leg << " to " << route[leg].goal.x << " " << route[leg].goal.y
                      << " " << route[leg].goal.z << " ended at " << at.x << " " << at.y << " "
                      << at.z << "\n";
            if (++*falls > MAX_FALLS) {
                return false;
            }
            game.Advance(2.0); // the net's return
            leg = NearestWalk(route, game.Feet());
        }
        return true;
    }

    static size_t NearestWalk(const std::vector<Leg>& route, glm::vec3 feet)
    {
        size_t nearest = 0;
        for (size_t k = 0; k < route.size(); ++k) {
            if (!route[k].hop &&
                glm::distance(route[k].goal, feet) < glm::distance(route[nearest].goal, feet)) {
                nearest = k;
            }
        }
        return nearest;
    }

    std::set<std::string> held;
    glm::vec2 forward{0.0f, 1.0f};
    glm::vec2 right{1.0f, 0.0f};

    std::vector<Runner> Runners()
    {
        std::istringstream in(game.Send("bots").value_or(""));
        std::vector<Runner> runners;
        std::string kind;
        int pieces = 0;
        int x = 0;
        int y = 0;
        Runner r;
        while (in >> kind >> pieces >> r.name >> x >> y >> r.feet.x >> r.feet.y >> r.feet.z) {
            if (kind == "IntelligentBot") {
                runners.push_back(r);
            }
        }
        return runners;
    }
    /// The map's teleport, paid with coins given for it, east along the course to the purple
    /// platform before the slide; `landed` is the cell the player stands in there.
    void TeleportToThePlatform(glm::ivec3& landed)
    {
        game.Coins(1000);
        game.ClickWhenShown("Map");
        ASSERT_TRUE(game.WaitShown("Me"));
        game.Advance(0.5);
        // The map opens on the middle of the player's chunk. Dragged by whole tiles, in two
        // strokes, it brings the platform's chunk to the middle of the view, which a tap chooses.
        const glm::vec3 feet = game.Feet();
        const auto chunkOf = [](float v) { return static_cast<int>(std::floor(v / 16.0f)); };
        const glm::ivec2 tiles{chunkOf(PLATFORM_MIDDLE_X) - chunkOf(feet.x),
                               chunkOf(PLATFORM_MIDDLE_Z) - chunkOf(feet.z)};
        const std::optional<glm::ivec2> shown = game.Where("Map view");
        ASSERT_TRUE(shown.has_value());
        const glm::ivec2 middle = *shown;
        const glm::ivec2 stroke = -tiles * TILE_PIXELS / 2;
        for (int s = 0; s < 2; ++s) {
            const glm::ivec2 from = middle - stroke / 2;
            game.Send(fmt::format("mouse down {} {}", from.x, from.y));
            for (int i = 1; i <= DRAG_STEPS; ++i) {
                const glm::ivec2 at = from + stroke * i / DRAG_STEPS;
                game.Send(fmt::format("mouse move {} {}", at.x, at.y));
                game.Frames(1);
            }
            game.Send(fmt::format("mouse up {} {}", from.x + stroke.x, from.y + stroke.y));
            game.Frames(4);
        }
        // The platform's own tile, wherever the strokes left it.
        const std::optional<glm::ivec2> tile = game.Where(
            fmt::format("Tile {}, {}", chunkOf(PLATFORM_MIDDLE_X), chunkOf(PLATFORM_MIDDLE_Z)));
        ASSERT_TRUE(tile.has_value());
        game.Send(fmt::format("tap {} {}", tile->x, tile->y));
        game.Frames(4);
        game.Screenshot("event-map-target");
        ASSERT_TRUE(game.WaitShown("Teleport"));
        game.Click("Teleport");
        // The fall from the teleport's height is fast enough for the rescue offer: no thanks.
        for (int i = 0; i < 40 && !game.IsShown("Keep falling"); ++i) {
            game.Advance(0.1);
        }
        if (game.IsShown("Keep falling")) {
            game.Click("Keep falling");
        }
        game.Advance(4.0);
        landed = game.PlayerCell();
        ASSERT_EQ(landed.y, static_cast<int>(PLATFORM_TOP))
            << "on the platform, at " << landed.x << " " << landed.z;
    }

    /// Watches the runners that come to the hints around the player, until one has climbed
    /// the ladder or the time is up; what the game said of them meanwhile goes to `samples`.
    std::map<std::string, RunnerLog> WatchTheRunners(std::string& samples)
    {
        std::map<std::string, RunnerLog> seen;
        bool photographed = false;
        bool atTheLadder = false;
        for (double t = 0.0; t < RUN_SECONDS; t += 0.2) {
            game.Advance(0.2);
            if (static_cast<int>(t * 5.0) % 25 == 0) {
                samples += "hints " + game.Send("hints").value_or("") + " bots " +
                           game.Send("bots").value_or("") + "\n";
            }
            for (const Runner& r : Runners()) {
                RunnerLog& log = seen[r.name];
                if (!log.seen) {
                    log.seen = true;
                    log.firstSeen = r.feet.y;
                }
                if (r.feet.x < LADDER_X - 2.0f) {
                    log.highestBeforeLadder = std::max(log.highestBeforeLadder, r.feet.y);
                }
                log.lowestSeen = std::min(log.lowestSeen, r.feet.y);
                log.highestSeen = std::max(log.highestSeen, r.feet.y);
                log.farthestX = std::max(log.farthestX, r.feet.x);
                const bool onTheLadder =
                    std::abs(r.feet.x - (LADDER_X + 0.5f)) < 1.5f && r.feet.y > LADDER_FOOT + 3.0f;
                log.climbedTheLadder = log.climbedTheLadder || onTheLadder;
                if (r.feet.x > LADDER_X - 3.0f && !atTheLadder) {
                    game.Screenshot("event-runner-at-ladder");
                    atTheLadder = true;
                }
                if (onTheLadder && !photographed) {
                    game.Screenshot("event-runner-ladder");
                    photographed = true;
                }
            }
            if (std::any_of(seen.begin(), seen.end(),
                            [](const auto& e) { return e.second.climbedTheLadder; })) {
                break;
            }
        }
        return seen;
    }

    /// The legs of the course from the start plaza, over the start pad and the platforms, to
    /// the gold platform's checkpoint: how many of `route` that is.
    static size_t ToTheGoldCheckpoint(const std::vector<Leg>& route)
    {
        size_t legs = 0;
        while (legs < route.size() && (route[legs].hop || route[legs].goal.x < GOLD_FAR_X)) {
            ++legs;
        }
        return legs < route.size() ? legs + 1 : 0;
    }

    /// A step off the gold platform: the net below returns the player to its checkpoint.
    void FallOffTheGoldPlatform()
    {
        const glm::vec3 before = game.Feet();
        Hold(KeysToward({0.0f, -1.0f}));
        game.Advance(1.5);
        Hold({});
        game.Advance(3.0);
        const glm::vec3 back = game.Feet();
        EXPECT_NEAR(back.y, before.y, 0.5f) << "back on the gold platform, not on the net";
        EXPECT_NEAR(back.x, GOLD_CHECKPOINT_X, 1.0f) << "at its checkpoint";
        game.Screenshot("event-course-checkpoint");
    }

    /// The last gift box beside the finish pad, which completes the course.
    void CollectTheLastGift()
    {
        const auto box = game.Send("screen 4978.5 104.5 4613.5");
        ASSERT_TRUE(box && *box != "none");
        game.Send("tap " + *box);
        game.ClickWhenShown("Collect");
        EXPECT_TRUE(game.WaitShown("Course complete")) << game.Output();
        game.Screenshot("event-course-complete");
        game.Frames(2);
        PressEscape();
    }
    void EnterEventWorld() { ASSERT_TRUE(game.EnterEventWorld()) << game.Output(); }
};

TEST_F(EventJourney, TheEventCountsDownOnHomeAndOpensItsCourse)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    ASSERT_TRUE(game.WaitShown("Event time left"));
    game.Screenshot("event-home");
    game.ClickWhenShown("Event");
    ASSERT_TRUE(game.WaitShown("Enter"));
    game.Advance(1.0);
    game.Screenshot("event-popup");
    // With the server silent the board says it could not be loaded, and the popup closes.
    PressEscape();
    game.Stall(true);
    game.ClickWhenShown("Event");
    game.Advance(EventLeaderBoard::ANSWER_TIMEOUT_SECONDS + 1.0);
    EXPECT_TRUE(game.IsShown("The board could not be loaded"));
    game.Screenshot("event-board-failed");
    PressEscape();
    game.Stall(false);
    EXPECT_FALSE(game.IsShown("Enter"));
    game.ClickWhenShown("Event");
    game.Click("Enter");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(GameDriver::EVENT_SETTLE_SECONDS);
    game.Screenshot("event-course");
}

TEST_F(EventJourney, ARunStartsOnItsPadAFallReturnsToTheCheckpointAndAHintIsBought)
{
    EnterEventWorld();
    // Standing by the spawn point, the first hint is free.
    ASSERT_TRUE(game.WaitShown("Hint time left")) << game.Output();
    game.Screenshot("event-hint-arrows");
    const glm::ivec3 spawn = game.PlayerCell();
    EXPECT_EQ(spawn.y, 15) << "on the start plaza";

    // East over the start pad and off the plaza's edge, down onto the net below the course.
    game.KeyDown("W");
    game.KeyDown("D");
    game.Advance(4.0);
    game.KeyUp("W");
    game.KeyUp("D");
    game.Advance(2.0);
    ASSERT_TRUE(game.WaitShown("Run time")) << "the start pad started the run";
    const glm::ivec3 back = game.PlayerCell();
    EXPECT_EQ(back.y, 15) << "the net sent the player back to the checkpoint";
    EXPECT_LT(back.x, 4845);
    game.Screenshot("event-run");

    // Once the free hint is over, the next one costs coins.
    game.Advance(32.0);
    ASSERT_NO_FATAL_FAILURE(BuyAHint());

    // The reset popup takes the player to the course's restart platform.
    game.Click("Restart run");
    game.ClickWhenShown("Last checkpoint");
    game.Advance(2.0);
    const glm::ivec3 restart = game.PlayerCell();
    EXPECT_EQ(restart.x, 4841);
    EXPECT_EQ(restart.z, 4608);
}

TEST_F(EventJourney, TheCourseIsRunToTheFinishWithAHintAndACheckpointAndTheTimeIsOnTheBoard)
{
    EnterEventWorld();
    ReadHeading();
    game.KeyDown("X"); // sprint
    game.KeyUp("X");
    const std::vector<Leg> route = CourseLegs();
    ASSERT_GT(route.size(), 20u);
    int falls = 0;
    const size_t firstStretch = ToTheGoldCheckpoint(route);
    ASSERT_GT(firstStretch, 0u) << "the course has a gold platform";
    ASSERT_TRUE(RunLegs(route, 0, firstStretch, &falls));
    ASSERT_TRUE(game.WaitShown("Run time")) << "the start pad started the run";
    // A hint, paid for once the free one of the run's start is over.
    for (int waited = 0; waited < HINT_SECONDS && game.IsShown("Hint time left"); ++waited) {
        game.Advance(1.0);
    }
    ASSERT_NO_FATAL_FAILURE(BuyAHint());
    game.Screenshot("event-course-hint");
    FallOffTheGoldPlatform();

    // On to the finish pad, then the last gift box beside it.
    ASSERT_TRUE(RunLegs(route, NearestWalk(route, game.Feet()), route.size(), &falls));
    std::vector<Leg> finish{{{4975.5f, 104.0f, 4613.5f}, false}};
    ASSERT_TRUE(RunLegs(finish, 0, 1, &falls));
    game.Advance(1.0);
    game.Screenshot("event-course-finish");
    ASSERT_NO_FATAL_FAILURE(CollectTheLastGift());

    // Home's event board shows the run's time beside the player.
    game.ClickWhenShown("Exit");
    ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
    game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    game.ClickWhenShown("Event");
    ASSERT_TRUE(game.WaitShown("Enter"));
    game.Advance(2.0);
    EXPECT_FALSE(game.IsShown("--:--")) << "the player's own best shows a time";
    game.Screenshot("event-board");
}

TEST_F(EventJourney, TheInstructionBotRunsTheHintCourseWithAJumpAndALadder)
{
    EnterEventWorld();
    glm::ivec3 landed{0};
    ASSERT_NO_FATAL_FAILURE(TeleportToThePlatform(landed));

    std::string samples;
    const std::map<std::string, RunnerLog> seen = WatchTheRunners(samples);
    ASSERT_FALSE(seen.empty()) << "runners came to the course\n" << samples << game.Output();
    const bool jumped = std::any_of(seen.begin(), seen.end(), [](const auto& e) {
        return e.second.highestBeforeLadder - e.second.firstSeen >= 0.9f;
    });
    EXPECT_TRUE(jumped) << "a runner jumped up onto a higher platform";
    const bool climbed = std::any_of(seen.begin(), seen.end(),
                                     [](const auto& e) { return e.second.climbedTheLadder; });
    std::string farthest;
    for (const auto& [name, log] : seen) {
        farthest += fmt::format(" {}: {:.1f} to {:.1f} up, {:.1f} east;", name, log.lowestSeen,
                                log.highestSeen, log.farthestX);
    }
    EXPECT_TRUE(climbed) << "a runner climbed the ladder up the tower;" << farthest;
    const glm::ivec3 still = game.PlayerCell();
    EXPECT_EQ(still, landed) << "the runners never shoved the player";
}

} // namespace
} // namespace palomir
