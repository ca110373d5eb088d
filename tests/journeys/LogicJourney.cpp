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

constexpr double WORLD_SETTLE_SECONDS = 3.0;
/// Popups the game may offer during a long journey: the online gifts and what they gave.
constexpr int MAX_OFFERS = 3;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;
// Block ids are saved data and never change.
constexpr int OAK_DOOR = 261;
constexpr int OAK_DOOR_OPEN = 263;
constexpr int OAK_DOOR_OPEN_UPPER = 264;
constexpr int LIT_LAMP = 256;
constexpr int LAMP = 254;
/// A day lasts 600 s and a world starts an hour after midnight, its brightest; the night's
/// blue begins a little past half way round.
constexpr double UNTIL_NIGHT_SECONDS = 340.0;

/// Wheel notches that scroll the inventory's tab list to its end.
constexpr int TAB_SCROLL = -10;
/// A point over the inventory's list of tabs (from the top left).
constexpr glm::ivec2 TAB_LIST{280, 400};
/// A point over the inventory's list of items (from the top left), and a scroll down it.
constexpr glm::ivec2 ITEM_LIST{740, 430};
constexpr int ITEM_LIST_TOP = 240;
constexpr int ITEM_LIST_BOTTOM = 620;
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
/// From about a fifth of the day to its middle; then until the melting's fourth sweep.
constexpr double UNTIL_NOON_SECONDS = 20.0;
constexpr double MELTED_SECONDS = 60.0;
/// The world's day: 600 s, the sun highest at a quarter, setting at a half, dawn at the end.
constexpr double UNTIL_DUSK_SECONDS = 90.0;
constexpr double UNTIL_NIGHT_FROM_DUSK_SECONDS = 100.0;
constexpr double UNTIL_DAWN_FROM_NIGHT_SECONDS = 260.0;

using Cell = std::tuple<int, int, int>;

const std::vector<std::string> TABS{"Basic",  "Building",  "Colours", "Glass", "Plants",
                                    "Lights", "Furniture", "Home",    "Rare",  "Special",
                                    "Logic",  "Sound",     "Animals", "Pets",  "Vehicles"};

class LogicJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }
    void TearDown() override { game.Quit(); }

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
    void CreateFlatWorld()
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        ASSERT_TRUE(WaitShown("New world"));
        game.Click("New world");
        ASSERT_TRUE(WaitShown("Flat"));
        game.Click("Flat");
        game.Click("Create");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
        if (WaitShown("Skip")) {
            game.Click("Skip");
            game.Advance(0.5);
        }
    }
    void Press(const std::string& key)
    {
        game.KeyDown(key);
        game.Frames(2);
        game.KeyUp(key);
        game.Frames(2);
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
        for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS; waited += SHOWN_POLL_SECONDS) {
            for (const std::string& tab : TABS) {
                if (game.IsShown(tab)) {
                    return true;
                }
            }
            game.Advance(SHOWN_POLL_SECONDS);
        }
        return false;
    }
    /// Brings an inventory tab into view: the list keeps its scroll between openings, and its
    /// later tabs lie below the fold (where they still count as shown, under the list's mask).
    void ScrollToTab(const std::string& tab)
    {
        const auto at = std::find(TABS.begin(), TABS.end(), tab);
        const bool later = at == TABS.end() || at - TABS.begin() >= FIRST_LATER_TAB;
        const auto size = game.WindowSize();
        game.Send(fmt::format("wheel {} {} {}", TAB_LIST.x, size.second - TAB_LIST.y,
                              later ? TAB_SCROLL : -TAB_SCROLL));
        game.Advance(0.3);
    }
    /// Scrolls a long tab's list of items down until the item stands inside the list's frame.
    void ScrollToItem(const std::string& item)
    {
        const auto size = game.WindowSize();
        for (int turn = 0; turn < ITEM_SCROLL_TURNS; ++turn) {
            const auto at = game.IsShown(item) ? game.Where(item) : std::nullopt;
            if (at && at->y > ITEM_LIST_TOP && at->y < ITEM_LIST_BOTTOM) {
                return;
            }
            game.Send(
                fmt::format("wheel {} {} {}", ITEM_LIST.x, size.second - ITEM_LIST.y, ITEM_SCROLL));
            game.Advance(0.2);
        }
    }
    /// Chooses an item from the inventory's tab into the first hotbar slot.
    void Choose(const std::string& tab, const std::string& item)
    {
        if (item == held) {
            return;
        }
        Press("Digit1");
        Press("E"); // the inventory's key
        ASSERT_TRUE(WaitInventory());
        ScrollToTab(tab);
        ASSERT_TRUE(WaitShown(tab)) << tab;
        game.Click(tab);
        game.Advance(0.3);
        ScrollToItem(item);
        if (!WaitShown(item)) {
            game.Screenshot("debug-" + item);
        }
        ASSERT_TRUE(WaitShown(item)) << item;
        game.Click(item);
        game.Advance(0.2);
        Press("Escape");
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
            Press("Escape");
            game.Advance(0.5);
        }
        ASSERT_FALSE(game.IsShown("How to play"));
    }
    /// The world's weather, chosen by its owner in the world's rules.
    void SetWeather(const std::string& weather)
    {
        CloseOffers();
        ASSERT_TRUE(WaitShown("World info"));
        game.Click("World info");
        ASSERT_TRUE(WaitShown("Rules"));
        game.Click("Rules");
        ASSERT_TRUE(WaitShown("Weather: " + weather));
        game.Click("Weather: " + weather);
        game.Advance(0.5);
        // The first change of weather explains the setting.
        if (game.IsShown("How to play")) {
            Press("Escape");
            game.Advance(0.5);
        }
        ASSERT_TRUE(WaitShown("Done"));
        game.Click("Done");
        game.Advance(0.5);
        Press("Escape"); // and the world's panel under the rules
        game.Advance(0.5);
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
    int BlockAt(glm::ivec3 cell)
    {
        const auto reply = game.Send(fmt::format("block {} {} {}", cell.x, cell.y, cell.z));
        return reply ? std::stoi(*reply) : -1;
    }

    std::map<Cell, glm::ivec2> points;
    std::string held;
    // A developer authors data blocks with the End key and finds them in the "All" tab.
    GameDriver game{PALOMIR_GAME_BINARY, {"--developer"}};
};

TEST_F(LogicJourney, ASwitchOpensADoorAndLightsLampsThroughARingOfWiresByDayAndByNight)
{
    // The first visit on a device is snowy, and snow on the ground would lift some blocks a
    // layer: this machine stands in a world of the next start, whose weather is the biome's.
    CreateFlatWorld();
    game.Advance(FIRST_SNOW_SECONDS); // the weather starts once the world has settled
    game.Click("Exit");
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    ASSERT_TRUE(game.Restart()) << game.Output();
    CreateFlatWorld();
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
    ASSERT_EQ(BlockAt(nearLamp), LAMP);
    ASSERT_EQ(BlockAt(door), OAK_DOOR) << "the door stands beside the ring";

    TapAt(*PointFor(switchCell));
    game.Advance(0.5);
    EXPECT_EQ(BlockAt(door), OAK_DOOR_OPEN) << "the switch's signal opened the door";
    EXPECT_EQ(BlockAt(door + glm::ivec3(0, 1, 0)), OAK_DOOR_OPEN_UPPER);
    EXPECT_EQ(BlockAt(nearLamp), LIT_LAMP);
    EXPECT_EQ(BlockAt(farLamp), LIT_LAMP) << "the signal went round the ring";
    game.Screenshot("machine-switch-wires-lamps-door");

    game.Advance(UNTIL_NIGHT_SECONDS);
    CloseOffers();
    EXPECT_EQ(BlockAt(nearLamp), LIT_LAMP) << "the lamps stay lit";
    game.Screenshot("machine-lamp-lit-night");

    // The switch again: the door closes and the lamps go out.
    TapAt(*PointFor(switchCell));
    game.Advance(0.5);
    EXPECT_EQ(BlockAt(door), OAK_DOOR);
    EXPECT_EQ(BlockAt(farLamp), LAMP);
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
        ASSERT_NE(BlockAt(cell), 0) << item << " stands";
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
        const int id = BlockAt(cell);
        snowed += id == SNOW_LAYER || id == DEEP_SNOW || id == MELTING_SNOW ? 1 : 0;
    }
    EXPECT_GE(snowed, 4) << "snow settled on the open ground";
    EXPECT_EQ(BlockAt(underRoof), 0) << "snow stops at the roof";
    EXPECT_NE(BlockAt(underRoof + 2 * up), 0) << "and lies on it";
    EXPECT_EQ(BlockAt(water), ICE) << "the water froze";

    SetWeather("Rainy");
    game.Advance(FADE_SECONDS);
    CloseOffers();
    game.Screenshot("weather-rain");
    SetWeather("Sunny");
    game.Advance(UNTIL_NOON_SECONDS);
    CloseOffers();
    game.Screenshot("sky-noon");
    game.Advance(MELTED_SECONDS);
    for (const glm::ivec3& cell : open) {
        EXPECT_EQ(BlockAt(cell), 0) << "the sun melted the snow";
    }
    EXPECT_EQ(BlockAt(water), WATER) << "and the ice";

    game.Advance(UNTIL_DUSK_SECONDS);
    CloseOffers();
    game.Screenshot("sky-dusk");
    MapTheGround();
    TapAt(*PointFor(lamp + up));
    EXPECT_EQ(BlockAt(lamp), LIT_LAMP);
    game.Advance(UNTIL_NIGHT_FROM_DUSK_SECONDS);
    CloseOffers();
    game.Screenshot("sky-night-lamp");
    game.Advance(UNTIL_DAWN_FROM_NIGHT_SECONDS);
    CloseOffers();
    game.Screenshot("sky-dawn");
}

} // namespace
} // namespace palomir
