// Block logic and the open world's weather and sky, built in a flat world from the inventory: a
// machine of a switch, a ring of wires, lamps and a door; and snow on a roof and on water
// through a day.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace palomir {
namespace {

/// Popups the game may offer during a long journey: the online gifts and what they gave.
constexpr int MAX_OFFERS = 3;
// Block ids are saved data and never change.
constexpr int OAK_DOOR = 261;
constexpr int OAK_DOOR_OPEN = 263;
constexpr int OAK_DOOR_OPEN_UPPER = 264;
constexpr int LIT_LAMP = 256;
constexpr int LAMP = 254;
/// The world's day: 3000 ticks of 0.2 s on the clock's hours, from midnight; the sun rises at
/// a quarter, stands highest at a half and sets at three quarters. A world starts an hour
/// after midnight.
constexpr int TICKS_PER_DAY = 3000;
constexpr double TICK_SECONDS = 0.2;
constexpr double AFTERNOON = 0.6;

/// Wheel notches that scroll the inventory's tab list to its end.
constexpr int TAB_SCROLL = -10;
/// A point over the inventory's list of tabs (screen points count from the bottom left).
constexpr glm::ivec2 TAB_LIST{280, 320};
/// A point over the inventory's list of items, the heights of its frame's foot and top, and a
/// scroll down it.
constexpr glm::ivec2 ITEM_LIST{740, 290};
constexpr int ITEM_LIST_BOTTOM = 100;
constexpr int ITEM_LIST_TOP = 480;
/// Tabs from "Home" on lie below the fold of the tab list.
constexpr int FIRST_LATER_TAB = 7;
constexpr int ITEM_SCROLL = -2;
constexpr int ITEM_SCROLL_TURNS = 40;

/// Long enough for the first world's weather to begin, and so to be the device's first.
constexpr double FIRST_SNOW_SECONDS = 12.0;

constexpr int WATER = 18;
constexpr int SNOW_LAYER = 22;
constexpr int DEEP_SNOW = 23;
constexpr int MELTING_SNOW = 24;
constexpr int ICE = 25;
/// The snow weather begins some 10 s after the world has settled; its three passes end some
/// 70 s later.
constexpr double SNOW_SETTLES_SECONDS = 100.0;
constexpr double FADE_SECONDS = 2.0;
/// Until the melting's fourth sweep.
constexpr double MELTED_SECONDS = 60.0;
constexpr double DAWN = 0.26;
constexpr double NOON = 0.5;
constexpr double DUSK = 0.74;
constexpr double NIGHT = 0.9;

/// Turning the view: a trial drag, then corrections until it looks along an axis.
constexpr float QUARTER_TURN = 90.0f;
constexpr int PROBE_PIXELS = 100;
constexpr int TURN_ATTEMPTS = 5;
constexpr float ON_AXIS_DEGREES = 0.3f;
/// Walking by the movement keys: the frames a walk may take, how short of the goal the keys
/// let go (the player runs on a little), how far before a step up to jump, and how near the
/// middle of a row the feet must be.
constexpr int WALK_FRAMES = 240;
constexpr float WALK_SHORT = 0.25f;
constexpr float HOP_FROM = 1.3f;
constexpr float MIDDLE = 0.12f;
constexpr double SETTLE_SECONDS = 0.5;
/// Long enough to break a block of the ground.
constexpr double BREAK_SECONDS = 1.0;
/// Looking this far down from beside a pit shows its floor.
constexpr float PIT_PITCH = 55.0f;
/// The player's place is saved every 2 s.
constexpr double SAVE_POSITION_SECONDS = 2.5;
/// The world's settings as its keyword block gives them: one gift box, a track named "Hill".
constexpr const char* COURSE_SETTINGS =
    R"([{"key":65534,"value":{"giftBoxCount":1,"milestoneDef":{"1":{"name":"Hill","step":100}}}}])";

using Cell = std::tuple<int, int, int>;

const std::vector<std::string> TABS{"Basic",  "Building",  "Colours", "Glass", "Plants",
                                    "Lights", "Furniture", "Home",    "Rare",  "Special",
                                    "Logic",  "Sound",     "Animals", "Pets",  "Vehicles"};

class LogicJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }
    void TearDown() override { game.Quit(); }
    void CreateFlatWorld(const std::string& name = "")
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.ClickWhenShown("New world");
        ASSERT_TRUE(game.WaitShown("Flat"));
        if (!name.empty()) {
            game.Retype("Tester's World", name); // the name the form proposes
        }
        game.Click("Flat");
        game.Click("Create");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
        game.SkipTutorial();
    }
    /// Where a block would go for a tap at each point of a grid over the ground within reach
    /// (screen points count from the bottom left).
    void MapTheGround()
    {
        points.clear();
        for (int y = 250; y <= 560; y += 12) {
            for (int x = 80; x <= 1200; x += 12) {
                const auto reply = game.Send(fmt::format("aim {} {}", x, y));
                if (!reply || *reply == "none") {
                    continue;
                }
                Cell cell;
                std::istringstream(*reply) >> std::get<0>(cell) >> std::get<1>(cell) >>
                    std::get<2>(cell);
                points.emplace(cell, glm::ivec2(x, y));
            }
        }
    }
    std::optional<glm::ivec2> PointFor(glm::ivec3 c) const
    {
        const auto found = points.find({c.x, c.y, c.z});
        if (found == points.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    /// The cell ahead of the view's middle, and the cell axis that runs right across the screen.
    void ReadTheView(glm::ivec3& centre, glm::ivec3& along)
    {
        const auto middle = game.Send("aim 640 440");
        ASSERT_TRUE(middle && *middle != "none");
        std::istringstream(*middle) >> centre.x >> centre.y >> centre.z;
        const auto right = game.Send("aim 760 440");
        ASSERT_TRUE(right && *right != "none");
        glm::ivec3 further{0};
        std::istringstream(*right) >> further.x >> further.y >> further.z;
        const glm::ivec3 delta = further - centre;
        along = std::abs(delta.x) >= std::abs(delta.z) ? glm::ivec3(delta.x > 0 ? 1 : -1, 0, 0)
                                                       : glm::ivec3(0, 0, delta.z > 0 ? 1 : -1);
    }
    /// The middle nearest to `centre`, at the ground's height, whose every cell of `layout` a
    /// tap reaches.
    template<class Layout>
    std::optional<glm::ivec3> ReachableMiddle(glm::ivec3 centre, const Layout& layout) const
    {
        int ground = centre.y;
        for (const auto& [cell, point] : points) {
            ground = std::min(ground, std::get<1>(cell));
        }
        for (int r = 0; r <= 4; ++r) {
            for (int dx = -r; dx <= r; ++dx) {
                for (int dz = -r; dz <= r; ++dz) {
                    const glm::ivec3 c{centre.x + dx, ground, centre.z + dz};
                    const std::vector<glm::ivec3> cells = layout(c);
                    if (std::all_of(cells.begin(), cells.end(),
                                    [&](glm::ivec3 cell) { return PointFor(cell).has_value(); })) {
                        return c;
                    }
                }
            }
        }
        return std::nullopt;
    }
    /// Waits for the inventory to show one of its tabs.
    bool WaitInventory()
    {
        for (double waited = 0.0; waited < GameDriver::SHOWN_SECONDS;
             waited += GameDriver::SHOWN_POLL_SECONDS) {
            for (const std::string& tab : TABS) {
                if (game.IsShown(tab)) {
                    return true;
                }
            }
            game.Advance(GameDriver::SHOWN_POLL_SECONDS);
        }
        return false;
    }
    /// Brings an inventory tab into view: the list keeps its scroll between openings, and its
    /// later tabs lie below the fold (where they still count as shown, under the list's mask).
    void ScrollToTab(const std::string& tab)
    {
        const auto at = std::find(TABS.begin(), TABS.end(), tab);
        const bool later = at == TABS.end() || at - TABS.begin() >= FIRST_LATER_TAB;
        game.Send(fmt::format("wheel {} {} {}", TAB_LIST.x, TAB_LIST.y,
                              later ? TAB_SCROLL : -TAB_SCROLL));
        game.Advance(0.3);
    }
    /// Scrolls a long tab's list of items down until the item stands inside the list's frame.
    void ScrollToItem(const std::string& item)
    {
        for (int turn = 0; turn < ITEM_SCROLL_TURNS; ++turn) {
            const auto at = game.IsShown(item) ? game.Where(item) : std::nullopt;
            if (at && at->y > ITEM_LIST_BOTTOM && at->y < ITEM_LIST_TOP) {
                return;
            }
            game.Send(fmt::format("wheel {} {} {}", ITEM_LIST.x, ITEM_LIST.y, ITEM_SCROLL));
            game.Advance(0.2);
        }
    }
    /// Chooses an item from the inventory's tab into the first hotbar slot.
    void Choose(const std::string& tab, const std::string& item)
    {
        if (item == held) {
            return;
        }
        game.Press("Digit1");
        game.Press("E"); // the inventory's key
        ASSERT_TRUE(WaitInventory());
        ScrollToTab(tab);
        ASSERT_TRUE(game.WaitShown(tab)) << tab;
        game.Click(tab);
        game.Advance(0.3);
        ScrollToItem(item);
        if (!game.WaitShown(item)) {
            game.Screenshot("debug-" + item);
        }
        ASSERT_TRUE(game.WaitShown(item)) << item;
        game.Click(item);
        game.Advance(0.2);
        game.Press("Escape");
        game.Advance(0.3);
        held = item;
    }
    void TapAt(glm::ivec2 point)
    {
        game.Send(fmt::format("tap {} {}", point.x, point.y));
        game.Advance(0.3);
    }
    void Place(const std::string& tab, const std::string& item, glm::ivec3 cell)
    {
        const auto point = PointFor(cell);
        ASSERT_TRUE(point.has_value())
            << "no tap reaches " << cell.x << " " << cell.y << " " << cell.z;
        ASSERT_NO_FATAL_FAILURE(Choose(tab, item));
        TapAt(*point);
        // A block's first use opens its help page.
        if (game.IsShown("How to play")) {
            game.Press("Escape");
            game.Advance(0.5);
        }
        ASSERT_FALSE(game.IsShown("How to play"));
    }
    /// The world's weather, chosen by its owner in the world's rules.
    void SetWeather(const std::string& weather)
    {
        CloseOffers();
        ASSERT_TRUE(game.WaitShown("World info"));
        game.Click("World info");
        ASSERT_TRUE(game.WaitShown("Rules"));
        game.Click("Rules");
        ASSERT_TRUE(game.WaitShown("Weather: " + weather));
        game.Click("Weather: " + weather);
        game.Advance(0.5);
        // The first change of weather explains the setting.
        if (game.IsShown("How to play")) {
            game.Press("Escape");
            game.Advance(0.5);
        }
        ASSERT_TRUE(game.WaitShown("Done"));
        game.Click("Done");
        game.Advance(0.5);
        game.Press("Escape"); // and the world's panel under the rules
        game.Advance(0.5);
    }
    /// Lets the day run on to a part of it (0 midnight, 0.5 noon), at most a day.
    void AdvanceToTimeOfDay(double part)
    {
        const int now = std::stoi(game.Send("daytime").value_or("0"));
        const int target = static_cast<int>(part * TICKS_PER_DAY);
        const int ticks = ((target - now) % TICKS_PER_DAY + TICKS_PER_DAY) % TICKS_PER_DAY;
        game.Advance(ticks * TICK_SECONDS);
    }

    /// Closes what the game offers of itself while one plays: the online gifts.
    void CloseOffers()
    {
        for (int popup = 0; popup < MAX_OFFERS; ++popup) {
            if (game.IsShown("You got")) {
                game.Click("Collect");
            } else if (game.IsShown("Online gifts")) {
                game.Click("Close");
            } else {
                return;
            }
            game.Advance(0.5);
        }
    }
    float Yaw() { return game.View().x; }
    float Pitch() { return game.View().y; }
    /// Turns the view with a drag of the right button, `pixels` to the right and `up`.
    void Drag(int pixels, int up = 0) { game.DragView({pixels, up}); }
    /// Tilts the view with vertical drags until it looks `pitch` degrees down.
    void LookDown(float pitch)
    {
        const float before = Pitch();
        Drag(0, PROBE_PIXELS);
        const float perPixel = (Pitch() - before) / PROBE_PIXELS;
        ASSERT_NE(perPixel, 0.0f) << "a drag tilts the view";
        for (int attempt = 0; attempt < TURN_ATTEMPTS; ++attempt) {
            const float off = Pitch() - pitch;
            if (std::abs(off) < 1.0f) {
                return;
            }
            Drag(0, static_cast<int>(std::lround(-off / perPixel)));
        }
    }
    /// Turns the view until it looks straight along an axis of the cells (the nearest, or
    /// `wanted`), so that walking ahead follows a row of them; returns that axis.
    glm::ivec3 TurnToAnAxis(std::optional<glm::ivec3> wanted = std::nullopt)
    {
        const float target =
            wanted ? glm::degrees(std::atan2(float(wanted->x), float(wanted->z))) : 0.0f;
        const auto offAxis = [&](float yaw) {
            return wanted ? std::remainder(yaw - target, 360.0f)
                          : std::remainder(yaw, QUARTER_TURN);
        };
        const float before = Yaw();
        Drag(PROBE_PIXELS);
        const float perPixel = std::remainder(Yaw() - before, 360.0f) / PROBE_PIXELS;
        EXPECT_GT(std::abs(perPixel), 0.0f) << "a drag turns the view";
        for (int attempt = 0; attempt < TURN_ATTEMPTS && perPixel != 0.0f; ++attempt) {
            const float off = offAxis(Yaw());
            if (std::abs(off) < ON_AXIS_DEGREES) {
                break;
            }
            Drag(static_cast<int>(std::lround(-off / perPixel)));
        }
        const float yaw = glm::radians(Yaw());
        EXPECT_LT(std::abs(offAxis(Yaw())), ON_AXIS_DEGREES);
        return glm::ivec3(glm::round(glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw))));
    }
    /// The screen point (from the bottom left) where a point of the world is drawn.
    std::optional<glm::ivec2> ScreenOf(glm::vec3 point)
    {
        const auto reply = game.Send(fmt::format("screen {} {} {}", point.x, point.y, point.z));
        if (!reply || *reply == "none") {
            return std::nullopt;
        }
        glm::ivec2 at{0};
        std::istringstream(*reply) >> at.x >> at.y;
        return at;
    }
    /// Where to tap to put a block into `cell`: the middle of one of its faces that a block
    /// around it shows (the ground below first); none when the cell is out of reach or view.
    std::optional<glm::ivec2> PointInto(glm::ivec3 cell)
    {
        const glm::vec3 faces[] = {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const glm::vec3& face : faces) {
            const auto point = ScreenOf(glm::vec3(cell) + glm::vec3(0.5f) + 0.5f * face);
            if (!point || point->x < 0 || point->y < 0 || point->x > 1280 || point->y > 720) {
                continue;
            }
            const auto reply = game.Send(fmt::format("aim {} {}", point->x, point->y));
            glm::ivec3 aimed{-1};
            if (reply && *reply != "none") {
                std::istringstream(*reply) >> aimed.x >> aimed.y >> aimed.z;
            }
            if (aimed == cell) {
                return point;
            }
        }
        return std::nullopt;
    }
    /// Walks (and hops, when `hop`) along `ahead` until the feet stand at the middle of `cell`.
    void WalkOnto(glm::ivec3 cell, glm::ivec3 ahead, bool hop)
    {
        const glm::vec3 way(ahead);
        const float goal = glm::dot(glm::vec3(cell) + glm::vec3(0.5f), way);
        const float sign = goal > glm::dot(game.Feet(), way) ? 1.0f : -1.0f;
        const std::string key = sign > 0.0f ? "W" : "S";
        game.KeyDown(key);
        bool jumped = false;
        for (int frame = 0; frame < WALK_FRAMES; ++frame) {
            const float left = sign * (goal - glm::dot(game.Feet(), way));
            if (left < WALK_SHORT) {
                break;
            }
            if (hop && !jumped && left < HOP_FROM) {
                game.KeyDown("Space");
                game.Frames(1);
                game.KeyUp("Space");
                jumped = true;
            }
            game.Frames(1);
        }
        game.KeyUp(key);
        game.Advance(SETTLE_SECONDS);
    }
    /// Steps sideways until the feet stand in the middle of their row, so that a walk ahead
    /// stays on a path one cell wide.
    void KeepToTheMiddle(glm::ivec3 ahead)
    {
        const glm::vec3 side(ahead.z, 0, -ahead.x); // the view's right
        for (int frame = 0; frame < WALK_FRAMES; ++frame) {
            const float across = glm::dot(game.Feet(), side);
            const float off = across - (std::floor(across) + 0.5f);
            if (std::abs(off) < MIDDLE) {
                break;
            }
            const std::string key = off > 0.0f ? "A" : "D";
            game.KeyDown(key);
            game.Frames(1);
            game.KeyUp(key);
            game.Frames(2);
        }
        game.Advance(SETTLE_SECONDS);
    }
    /// Holds the End key, which authors data blocks, while tapping the top of `cell`.
    void Author(glm::ivec3 cell, const std::string& text)
    {
        const auto point = ScreenOf(glm::vec3(cell) + glm::vec3(0.5f, 1.0f, 0.5f));
        ASSERT_TRUE(point.has_value());
        game.KeyDown("End");
        TapAt(*point);
        game.KeyUp("End");
        ASSERT_TRUE(game.WaitShown("Enter data")) << "the data block's editor opened";
        game.Click("Enter data");
        game.Type(text);
        game.Advance(0.2);
        game.Click("OK");
        game.Advance(0.5);
        ASSERT_FALSE(game.IsShown("Enter data")) << "the editor took the text";
    }
    /// Whether a toast says this now.
    bool Notice(const std::string& text) { return game.Send("notice " + text) == "yes"; }
    bool WaitNotice(const std::string& text)
    {
        for (double waited = 0.0; waited < GameDriver::SHOWN_SECONDS;
             waited += GameDriver::SHOWN_POLL_SECONDS) {
            if (Notice(text)) {
                return true;
            }
            game.Advance(GameDriver::SHOWN_POLL_SECONDS);
        }
        return false;
    }
    /// Waits for the finish's toast of a run under a minute: a new best, or (unless `best`) the
    /// time beside the best.
    bool WaitRecord(bool best)
    {
        for (double waited = 0.0; waited < GameDriver::SHOWN_SECONDS;
             waited += GameDriver::SHOWN_POLL_SECONDS) {
            for (int seconds = 0; seconds < 60; ++seconds) {
                const std::string time = fmt::format("0:{:02}", seconds);
                if (Notice("New high record! <color=#00FF00>" + time + "</color>") ||
                    (!best && Notice("Record: " + time))) {
                    return true;
                }
            }
            game.Advance(GameDriver::SHOWN_POLL_SECONDS);
        }
        return false;
    }

    /// A flat world of the device's second start: its first visit is snowy, and snow on the
    /// ground would lift some blocks a layer, so the first world only waits for its weather.
    void CreateFlatWorldAfterTheFirstSnow(const std::string& name = "")
    {
        ASSERT_NO_FATAL_FAILURE(CreateFlatWorld());
        game.Advance(FIRST_SNOW_SECONDS); // the weather starts once the world has settled
        game.Click("Exit");
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        ASSERT_TRUE(game.Restart()) << game.Output();
        ASSERT_NO_FATAL_FAILURE(CreateFlatWorld(name));
    }

    /// A path that runs straight ahead: a start pad, a checkpoint, a finish, then a pit whose
    /// floor sends a falling player back. Milestones, the world's keyword block and a gift box
    /// stand beside it.
    struct Course {
        glm::ivec3 start, checkpoint, finish, pit, firstMilestone, lastMilestone, keyword, gift;
    };

    /// The nearest course ahead of `player` along `ahead` whose every cell a tap reaches; a
    /// block right beside the player would stand in its body.
    std::optional<Course> CourseAhead(glm::ivec3 player, glm::ivec3 ahead)
    {
        const glm::ivec3 right{ahead.z, 0, -ahead.x};
        for (int k = 2; k <= 4; ++k) {
            const glm::ivec3 start = player + k * ahead;
            const Course c{start,
                           start + ahead,
                           start + 2 * ahead,
                           start + 3 * ahead,
                           start - right,
                           start + 2 * ahead - right,
                           start + ahead - right,
                           start + 4 * ahead + right};
            const glm::ivec3 cells[] = {c.start,          c.checkpoint,    c.finish,  c.pit,
                                        c.firstMilestone, c.lastMilestone, c.keyword, c.gift};
            if (std::all_of(std::begin(cells), std::end(cells),
                            [&](glm::ivec3 cell) { return PointInto(cell).has_value(); })) {
                return c;
            }
        }
        return std::nullopt;
    }

    /// Puts an item of the inventory into a cell, wherever a face of it shows.
    void PlaceInto(const std::string& tab, const std::string& item, glm::ivec3 cell)
    {
        const auto point = PointInto(cell);
        ASSERT_TRUE(point.has_value()) << item << " is out of reach";
        ASSERT_NO_FATAL_FAILURE(Choose(tab, item));
        TapAt(*point);
        if (game.IsShown("How to play")) { // a block's first use opens its help page
            game.Press("Escape");
            game.Advance(0.5);
        }
        ASSERT_NE(game.BlockAt(cell), 0) << item << " stands";
    }

    /// The pit: a block of the ground broken, and a back-to-checkpoint floor in its place, laid
    /// from beside it, looking down into it; then back to where the player stood.
    void DigThePit(const Course& course, glm::ivec3 ahead, glm::ivec3 player)
    {
        const glm::ivec3 down{0, -1, 0};
        game.LongPress(fmt::format("{} {}", PointInto(course.pit)->x, PointInto(course.pit)->y),
                       BREAK_SECONDS);
        game.Advance(SETTLE_SECONDS);
        ASSERT_EQ(game.BlockAt(course.pit + down), 0) << "holding on the ground broke it";
        const float pitch = Pitch();
        WalkOnto(course.finish, ahead, false);
        ASSERT_NO_FATAL_FAILURE(LookDown(PIT_PITCH));
        ASSERT_NO_FATAL_FAILURE(PlaceInto("Logic", "Back to Checkpoint", course.pit + down));
        ASSERT_NO_FATAL_FAILURE(LookDown(pitch));
        WalkOnto(player, ahead, false);
    }

    /// The course's blocks, farthest first so that no block stands in the way of a later tap.
    /// A new checkpoint asks for its progress at once, under the help page that its first use
    /// opened and that was closed first. Its editor, opened again and closed without a choice,
    /// keeps what it holds.
    void LayTheCourse(const Course& course)
    {
        ASSERT_NO_FATAL_FAILURE(PlaceInto("All", "Gift Box", course.gift));
        ASSERT_NO_FATAL_FAILURE(PlaceInto("All", "Milestone", course.lastMilestone));
        ASSERT_NO_FATAL_FAILURE(PlaceInto("Logic", "Finish Pad", course.finish));
        ASSERT_NO_FATAL_FAILURE(PlaceInto("All", "Keyword", course.keyword));
        ASSERT_NO_FATAL_FAILURE(PlaceInto("Logic", "Checkpoint", course.checkpoint));
        ASSERT_TRUE(game.WaitShown("Enter checkpoint progress(1-255)"));
        game.Click("1");
        game.Type("7"); // after the 1 it holds
        game.Advance(0.2);
        game.Click("OK");
        game.Advance(SETTLE_SECONDS);
        EXPECT_FALSE(game.IsShown("How to play")) << "no help page was left under the editor";
        const auto checkpointTop =
            ScreenOf(glm::vec3(course.checkpoint) + glm::vec3(0.5f, 1.0f, 0.5f));
        ASSERT_TRUE(checkpointTop.has_value());
        for (int opened = 0; opened < 2; ++opened) {
            TapAt(*checkpointTop);
            ASSERT_TRUE(game.WaitShown("Enter checkpoint progress(1-255)"));
            EXPECT_TRUE(game.IsShown("17")) << "the checkpoint keeps its progress";
            game.Press("Escape");
            game.Advance(SETTLE_SECONDS);
            EXPECT_FALSE(game.IsShown("Enter checkpoint progress(1-255)"));
        }
        ASSERT_NO_FATAL_FAILURE(PlaceInto("All", "Milestone", course.firstMilestone));
        ASSERT_NO_FATAL_FAILURE(PlaceInto("Logic", "Start Pad", course.start));
    }

    /// The world's settings, the milestones' progress, and what the gift box gives (it has
    /// its own editor).
    void AuthorTheCourse(const Course& course)
    {
        ASSERT_NO_FATAL_FAILURE(Author(course.keyword, COURSE_SETTINGS));
        ASSERT_NO_FATAL_FAILURE(Author(course.firstMilestone, R"({"trackId":1,"progress":30})"));
        ASSERT_NO_FATAL_FAILURE(Author(course.lastMilestone, R"({"trackId":1,"progress":80})"));
        const auto giftTop = ScreenOf(GiftPoint(course));
        ASSERT_TRUE(giftTop.has_value());
        game.KeyDown("End");
        TapAt(*giftTop);
        game.KeyUp("End");
        ASSERT_TRUE(game.WaitShown("Coins, gems, experience"));
        game.Click("10,0,5");
        game.Type("10,0,0");
        game.Advance(0.2);
        game.Click("Save");
        game.Advance(0.3);
        game.Press("Escape");
        game.Advance(SETTLE_SECONDS);
        ASSERT_FALSE(game.IsShown("Coins, gems, experience"));
    }
    /// Where a tap meets the gift box, whose model is lower than a block.
    static glm::vec3 GiftPoint(const Course& course)
    {
        return glm::vec3(course.gift) + glm::vec3(0.5f, 0.6f, 0.5f);
    }

    /// Leaves the world once the player's place is saved, and plays it again from Home's list.
    void PlayAgain(const std::string& world)
    {
        game.Advance(SAVE_POSITION_SECONDS);
        game.Click("Exit");
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        ASSERT_TRUE(game.WaitShown(world));
        game.Click(world);
        ASSERT_TRUE(game.WaitShown("Play"));
        game.Click("Play");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    }

    std::map<Cell, glm::ivec2> points;
    std::string held;
    // A developer authors data blocks with the End key and finds them in the "All" tab.
    GameDriver game{PALOMIR_GAME_BINARY, {"--developer"}};
};

TEST_F(LogicJourney, ASwitchOpensADoorAndLightsLampsThroughARingOfWiresByDayAndByNight)
{
    // This machine stands in a world of the next start, whose weather is the biome's.
    ASSERT_NO_FATAL_FAILURE(CreateFlatWorldAfterTheFirstSnow());
    MapTheGround();
    ASSERT_FALSE(points.empty()) << game.Output();
    // The machine runs left to right across the screen.
    glm::ivec3 centre{0};
    glm::ivec3 along{0};
    ASSERT_NO_FATAL_FAILURE(ReadTheView(centre, along));
    const glm::ivec3 beside{along.z, 0, -along.x};
    // Four wires in a square are a ring: each touches two others, so a signal that went
    // round for ever would hang the game.
    const auto layout = [&](glm::ivec3 c) {
        return std::vector<std::pair<std::string, glm::ivec3>>{
            {"Switch Button", c - 2 * along},
            {"Wire", c - along},
            {"Wire", c},
            {"Wire", c + beside},
            {"Wire", c - along + beside},
            {"Lamp", c - along - beside},
            {"Lamp", c + along + beside},
            {"Oak Door", c + along},
        };
    };
    const std::optional<glm::ivec3> chosen = ReachableMiddle(centre, [&](glm::ivec3 c) {
        std::vector<glm::ivec3> cells;
        for (const auto& part : layout(c)) {
            cells.push_back(part.second);
        }
        return cells;
    });
    ASSERT_TRUE(chosen.has_value()) << "no ground within reach; " << points.size();
    centre = *chosen;
    const glm::ivec3 switchCell = centre - 2 * along;
    const glm::ivec3 door = centre + along;
    const glm::ivec3 nearLamp = centre - along - beside;
    const glm::ivec3 farLamp = centre + along + beside;
    std::vector<std::pair<std::string, glm::ivec3>> parts = layout(centre);
    // Farthest first (higher on the screen), so that no block stands in the way of a later tap.
    std::sort(parts.begin(), parts.end(), [&](const auto& a, const auto& b) {
        return PointFor(a.second)->y > PointFor(b.second)->y;
    });
    for (const auto& [item, cell] : parts) {
        ASSERT_NO_FATAL_FAILURE(Place("Logic", item, cell));
    }
    ASSERT_EQ(game.BlockAt(nearLamp), LAMP);
    ASSERT_EQ(game.BlockAt(door), OAK_DOOR) << "the door stands beside the ring";

    TapAt(*PointFor(switchCell));
    game.Advance(0.5);
    EXPECT_EQ(game.BlockAt(door), OAK_DOOR_OPEN) << "the switch's signal opened the door";
    EXPECT_EQ(game.BlockAt(door + glm::ivec3(0, 1, 0)), OAK_DOOR_OPEN_UPPER);
    EXPECT_EQ(game.BlockAt(nearLamp), LIT_LAMP);
    EXPECT_EQ(game.BlockAt(farLamp), LIT_LAMP) << "the signal went round the ring";
    game.Screenshot("machine-switch-wires-lamps-door-night");

    AdvanceToTimeOfDay(AFTERNOON);
    CloseOffers();
    EXPECT_EQ(game.BlockAt(nearLamp), LIT_LAMP) << "the lamps stay lit";
    game.Screenshot("machine-lamp-lit-day");

    // The switch again: the door closes and the lamps go out.
    TapAt(*PointFor(switchCell));
    game.Advance(0.5);
    EXPECT_EQ(game.BlockAt(door), OAK_DOOR);
    EXPECT_EQ(game.BlockAt(farLamp), LAMP);
}

TEST_F(LogicJourney, SnowStopsAtARoofSettlesFreezesWaterAndMeltsAndTheDayTurnsToNight)
{
    // The first visit on a device is snowy.
    CreateFlatWorld();
    MapTheGround();
    glm::ivec3 centre{0};
    glm::ivec3 along{0};
    ASSERT_NO_FATAL_FAILURE(ReadTheView(centre, along));
    const glm::ivec3 up{0, 1, 0};
    // A pillar right of the middle carries a roof over the cell left of it; water and a lamp
    // stand to the left.
    const std::optional<glm::ivec3> chosen = ReachableMiddle(centre, [&](glm::ivec3 c) {
        return std::vector<glm::ivec3>{c - 2 * along, c - 1 * along, c + along, c + 2 * along};
    });
    ASSERT_TRUE(chosen.has_value()) << "no ground within reach; " << points.size();
    centre = *chosen;
    const glm::ivec3 pillar = centre + 2 * along;
    const glm::ivec3 underRoof = centre + along;
    const glm::ivec3 water = centre - 2 * along;
    const glm::ivec3 lamp = centre - along;
    for (const auto& [tab, item, cell] :
         std::vector<std::tuple<std::string, std::string, glm::ivec3>>{
             {"Building", "Stone Bricks", pillar},
             {"Building", "Stone Bricks", pillar + up},
             {"Building", "Stone Bricks", underRoof + up},
             {"Basic", "Water", water},
             {"Logic", "Lamp", lamp},
         }) {
        MapTheGround();
        ASSERT_NO_FATAL_FAILURE(Place(tab, item, cell));
        ASSERT_NE(game.BlockAt(cell), 0) << item << " stands";
    }
    game.Advance(SNOW_SETTLES_SECONDS);
    CloseOffers();
    game.Screenshot("weather-snow");
    // Open ground around the middle is white; the cell under the roof stays bare.
    const glm::ivec3 beside{along.z, 0, -along.x};
    const std::vector<glm::ivec3> open{centre - 2 * beside, centre - beside, centre,
                                       centre + beside, centre + 2 * beside};
    int snowed = 0;
    for (const glm::ivec3& cell : open) {
        const int id = game.BlockAt(cell);
        snowed += id == SNOW_LAYER || id == DEEP_SNOW || id == MELTING_SNOW ? 1 : 0;
    }
    EXPECT_GE(snowed, 4) << "snow settled on the open ground";
    EXPECT_EQ(game.BlockAt(underRoof), 0) << "snow stops at the roof";
    EXPECT_NE(game.BlockAt(underRoof + 2 * up), 0) << "and lies on it";
    EXPECT_EQ(game.BlockAt(water), ICE) << "the water froze";

    SetWeather("Rainy");
    game.Advance(FADE_SECONDS);
    CloseOffers();
    game.Screenshot("weather-rain");
    SetWeather("Sunny");
    AdvanceToTimeOfDay(DAWN);
    CloseOffers();
    game.Screenshot("sky-dawn");
    game.Advance(MELTED_SECONDS);
    for (const glm::ivec3& cell : open) {
        EXPECT_EQ(game.BlockAt(cell), 0) << "the sun melted the snow";
    }
    EXPECT_EQ(game.BlockAt(water), WATER) << "and the ice";
    AdvanceToTimeOfDay(NOON);
    CloseOffers();
    game.Screenshot("sky-noon");

    AdvanceToTimeOfDay(DUSK);
    CloseOffers();
    game.Screenshot("sky-dusk");
    MapTheGround();
    TapAt(*PointFor(lamp + up));
    EXPECT_EQ(game.BlockAt(lamp), LIT_LAMP);
    AdvanceToTimeOfDay(NIGHT);
    CloseOffers();
    game.Screenshot("sky-night-lamp");
}

TEST_F(LogicJourney,
       OnACourseTheBarFillsAFallReturnsToTheCheckpointTheFinishGivesARecordAndTheGiftPaysOnce)
{
    // Laid, as the machine is, in a world of the next start: the first visit's snow would
    // cover the pads.
    ASSERT_NO_FATAL_FAILURE(CreateFlatWorldAfterTheFirstSnow("Course"));
    game.Press("V"); // through the player's eyes, who builds and runs a path one cell wide
    game.Advance(SETTLE_SECONDS);
    const glm::ivec3 ahead = TurnToAnAxis();
    ASSERT_NO_FATAL_FAILURE(KeepToTheMiddle(ahead));
    const glm::ivec3 player = game.PlayerCell();
    const std::optional<Course> course = CourseAhead(player, ahead);
    ASSERT_TRUE(course.has_value()) << "no straight path within reach ahead of " << player.x << " "
                                    << player.y << " " << player.z;
    ASSERT_NO_FATAL_FAILURE(DigThePit(*course, ahead, player));
    ASSERT_NO_FATAL_FAILURE(LayTheCourse(*course));
    ASSERT_NO_FATAL_FAILURE(AuthorTheCourse(*course));
    CloseOffers();
    game.Screenshot("course-built");

    // The gift counter reads the world's settings as the world opens: back in, it counts.
    ASSERT_NO_FATAL_FAILURE(PlayAgain("Course"));
    EXPECT_TRUE(game.WaitShown("0/1")) << "the world counts its one gift box";
    CloseOffers();
    ASSERT_EQ(TurnToAnAxis(ahead), ahead);
    ASSERT_NO_FATAL_FAILURE(KeepToTheMiddle(ahead));

    // The run: up onto the start pad, over the checkpoint to the finish.
    const int coins = game.Coins();
    WalkOnto(course->start, ahead, true);
    EXPECT_TRUE(WaitNotice("Timer started!")) << "the start pad started the run";
    EXPECT_TRUE(game.WaitShown("Hill")) << "the track's bar shows its name";
    EXPECT_TRUE(game.WaitShown("30%")) << "the bar stands at the first milestone";
    WalkOnto(course->checkpoint, ahead, false);
    EXPECT_TRUE(WaitNotice("Checkpoint Updated!")) << "the checkpoint was kept";
    WalkOnto(course->finish, ahead, false);
    EXPECT_TRUE(WaitRecord(true)) << "the finish gave a record";
    EXPECT_TRUE(game.WaitShown("80%")) << "the bar filled along the path";
    game.Screenshot("course-finish");

    // The gift box a little beyond the finish pad pays, once.
    const auto giftPoint = ScreenOf(GiftPoint(*course));
    ASSERT_TRUE(giftPoint.has_value());
    TapAt(*giftPoint);
    game.Advance(1.5);
    EXPECT_EQ(game.Coins(), coins + 10) << "the box paid its coins";
    EXPECT_TRUE(game.WaitShown("x10")) << "and showed what it gave";
    game.Screenshot("course-gift");
    if (game.WaitShown("Collect")) {
        game.Click("Collect");
        game.Advance(SETTLE_SECONDS);
    }
    EXPECT_TRUE(game.WaitShown("1/1")) << "the counter counts the claimed box";

    // On into the pit: its floor sends the player back to the checkpoint.
    WalkOnto(course->pit, ahead, false);
    game.Advance(1.0);
    const glm::ivec3 returned(glm::floor(game.Feet()));
    EXPECT_EQ(returned, course->checkpoint + glm::ivec3(0, 1, 0))
        << "the fall returned the player onto the checkpoint";

    // A second run from the start pad: its finish gives a time again, the box nothing more.
    WalkOnto(course->start, ahead, false);
    EXPECT_TRUE(WaitNotice("Timer started!"));
    WalkOnto(course->finish, ahead, false);
    EXPECT_TRUE(WaitRecord(false)) << "the second finish gave its time";
    TapAt(*ScreenOf(GiftPoint(*course)));
    EXPECT_TRUE(WaitNotice("You have already claimed this giftbox"));
    game.Advance(1.5);
    EXPECT_EQ(game.Coins(), coins + 10) << "it paid once";
    EXPECT_TRUE(game.IsShown("1/1"));
}

} // namespace
} // namespace palomir
