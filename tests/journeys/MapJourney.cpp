// The full-screen map: it draws what the player built, and a teleport takes the coins it shows.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "platform/Image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr double POLL_SECONDS = 0.25;
/// Frames for the map to make and shade the tiles around the player, one of each a frame.
constexpr int MAP_FRAMES = 160;
constexpr int RED_BRICKS = 6;
constexpr int ROW_OF_BRICKS = 6;
/// The map opens on the player, in the middle of the window: the edits lie within this of it.
constexpr int NEAR_THE_PLAYER = 160;
/// A tap this far right of the player, inside the map's view, is a spot some chunks east.
constexpr int EAST_OF_THE_PLAYER = 240;
/// A channel that moves this much is a changed pixel, not the noise of a redraw.
constexpr int CHANGED = 60;
/// The first visit's snow: it starts once the world has settled and lies after its passes.
constexpr double SNOW_SETTLES_SECONDS = 100.0;
/// A map pixel of snow: every channel this light.
constexpr int SNOW_WHITE = 200;

class MapJourney : public Journey {
protected:
    bool WaitShown(const std::string& label)
    {
        for (double waited = 0.0; waited < GameDriver::SHOWN_SECONDS; waited += POLL_SECONDS) {
            if (game.IsShown(label)) {
                return true;
            }
            game.Advance(POLL_SECONDS);
        }
        return false;
    }
    void CreateFlatWorld()
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        ASSERT_TRUE(WaitShown("New world"));
        game.Click("New world");
        ASSERT_TRUE(WaitShown("Seed (optional)"));
        game.Click("Seed (optional)");
        game.Type("808");
        game.Click("Flat");
        game.Click("Create");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
        if (WaitShown("Skip")) {
            game.Click("Skip");
            game.Advance(0.5);
        }
    }
    /// The share of the pixels around the player's mark that are snow white.
    static float WhiteNearThePlayer(const Image& map)
    {
        const glm::ivec2 middle{map.width / 2, map.height / 2};
        int white = 0;
        int all = 0;
        for (int y = middle.y - NEAR_THE_PLAYER; y < middle.y + NEAR_THE_PLAYER; ++y) {
            for (int x = middle.x - NEAR_THE_PLAYER; x < middle.x + NEAR_THE_PLAYER; ++x) {
                const uint8_t* p = map.At(x, y);
                white += p[0] > SNOW_WHITE && p[1] > SNOW_WHITE && p[2] > SNOW_WHITE ? 1 : 0;
                ++all;
            }
        }
        return static_cast<float>(white) / static_cast<float>(all);
    }
    /// Opens the map, lets it draw the land around the player and photographs it.
    std::optional<Image> OpenMapPicture(const std::string& name)
    {
        game.Click("Map");
        EXPECT_TRUE(WaitShown("Me")) << game.Output();
        game.Frames(MAP_FRAMES);
        game.Screenshot(name);
        const std::filesystem::path file = std::filesystem::path(PALOMIR_ASSET_DIR).parent_path() /
                                           "build" / "screenshots" / (name + ".png");
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return Image::Decode(bytes);
    }
};

TEST_F(MapJourney, TheMapShowsThePlayersEditsAndATeleportCostsWhatItShows)
{
    ASSERT_NO_FATAL_FAILURE(CreateFlatWorld());

    const std::optional<Image> before = OpenMapPicture("map-before-building");
    ASSERT_TRUE(before);
    game.Click("Close map");
    game.Advance(0.5);

    // A row of red bricks on the grass ahead, each on the top face of the ground.
    game.Send(fmt::format("hold {}", RED_BRICKS));
    int placed = 0;
    for (int i = 0; i < ROW_OF_BRICKS; ++i) {
        const auto aim = game.Send("aim 640 450");
        if (!aim || *aim == "none") {
            break;
        }
        game.Send("tap 640 450");
        game.Advance(0.3);
        game.KeyDown("S"); // a step back for the next one
        game.Advance(0.25);
        game.KeyUp("S");
        game.Advance(0.3);
        ++placed;
    }
    ASSERT_GE(placed, ROW_OF_BRICKS / 2) << "the player builds on the grass ahead";

    const std::optional<Image> after = OpenMapPicture("map-with-edits");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->width, before->width);
    int changedNear = 0;
    // The framed view's middle, where the player is. Picture rows count from the bottom, as
    // screen positions do.
    const std::optional<glm::ivec2> view = game.Where("Map view");
    ASSERT_TRUE(view);
    const glm::ivec2 middle = *view;
    for (int y = middle.y - NEAR_THE_PLAYER; y < middle.y + NEAR_THE_PLAYER; ++y) {
        for (int x = middle.x - NEAR_THE_PLAYER; x < middle.x + NEAR_THE_PLAYER; ++x) {
            const uint8_t* a = before->At(x, y);
            const uint8_t* b = after->At(x, y);
            bool changed = false;
            for (int c = 0; c < 3; ++c) {
                changed = changed || std::abs(int(a[c]) - int(b[c])) > CHANGED;
            }
            changedNear += changed ? 1 : 0;
        }
    }
    EXPECT_GT(changedNear, placed * 4) << "the bricks show on the map beside the player";

    // A spot a good way east: the price shown is the price paid.
    game.Coins(1000);
    const glm::vec3 from = game.Feet();
    game.Send(fmt::format("tap {} {}", middle.x + EAST_OF_THE_PLAYER, middle.y));
    game.Frames(4);
    ASSERT_TRUE(WaitShown("Teleport")) << "a target is chosen";
    const int shown = std::stoi(game.Text("Teleport price"));
    EXPECT_GE(shown, 100);
    EXPECT_LE(shown, 300);
    const int coins = game.Coins();
    game.Click("Teleport");
    // The fall from the teleport's height may be fast enough for the rescue offer.
    for (int i = 0; i < 50 && !game.IsShown("Keep falling"); ++i) {
        game.Advance(0.1);
    }
    if (game.IsShown("Keep falling")) {
        game.Click("Keep falling");
    }
    game.Advance(1.0);
    EXPECT_EQ(game.Coins(), coins - shown) << "it costs what it showed";
    const glm::vec3 to = game.Feet();
    EXPECT_GT(glm::length(glm::vec2(to.x - from.x, to.z - from.z)), 16.0f) << "and went there";
    EXPECT_FALSE(game.IsShown("Me")) << "the map closes";
}

TEST_F(MapJourney, SnowThatSettledShowsWhiteOnTheMap)
{
    // The first visit on a device is snowy.
    ASSERT_NO_FATAL_FAILURE(CreateFlatWorld());
    const std::optional<Image> green = OpenMapPicture("map-before-snow");
    ASSERT_TRUE(green);
    game.Click("Close map");
    game.Advance(SNOW_SETTLES_SECONDS);
    const std::optional<Image> snowy = OpenMapPicture("map-after-snow");
    ASSERT_TRUE(snowy);
    EXPECT_LT(WhiteNearThePlayer(*green), 0.1f) << "grass before the snow";
    EXPECT_GT(WhiteNearThePlayer(*snowy), 0.5f) << "the land around the player is white";
}

} // namespace
} // namespace palomir
