// The living world through a player's hands: animals from eggs, and bombs.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr const char* SCREEN_MIDDLE = "640 360";
/// A new hotbar holds the chicken's egg in its second slot.
constexpr int CHICKEN = 1;
constexpr int FIRST_EGG = -3001;
constexpr int ANIMAL_KINDS = 6;
constexpr int REMOVER = -3101;
constexpr int TIMER_BOMB = -3201;

struct SeenAnimal {
    int mob = 0;
    int x = 0;
    int y = 0;
    int hop = 0;
    std::string clip;
};

class LivingWorldJourney : public Journey {
protected:
    void EnterNewWorld(const std::string& seed)
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        ASSERT_TRUE(game.WaitShown("New world"));
        game.Click("New world");
        ASSERT_TRUE(game.WaitShown("Seed (optional)"));
        game.Click("Seed (optional)");
        game.Type(seed);
        game.Click("Create");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
        game.SkipTutorial();
    }
    std::optional<glm::ivec3> Aim(const std::string& at = SCREEN_MIDDLE)
    {
        const std::optional<std::string> aim = game.Send("aim " + at);
        if (!aim || *aim == "none") {
            return std::nullopt;
        }
        glm::ivec3 cell{0};
        std::istringstream(*aim) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    std::vector<SeenAnimal> Animals()
    {
        std::istringstream in(game.Send("animals").value_or(""));
        std::vector<SeenAnimal> seen;
        SeenAnimal a;
        while (in >> a.mob >> a.x >> a.y >> a.hop >> a.clip) {
            seen.push_back(a);
        }
        return seen;
    }
    /// The player's cell, its corner in the world.
    glm::vec3 PlayerAt() { return glm::vec3(game.PlayerCell()); }
    void Tap(int x, int y) { game.Send(fmt::format("tap {} {}", x, y)); }
    /// The cells the world's vehicles are kept in.
    std::vector<glm::ivec3> Vehicles()
    {
        std::istringstream in(game.Send("vehicles").value_or(""));
        std::vector<glm::ivec3> cells;
        glm::ivec3 cell{0};
        int screenX = 0;
        int screenY = 0;
        while (in >> cell.x >> cell.y >> cell.z >> screenX >> screenY) {
            cells.push_back(cell);
        }
        return cells;
    }
    /// Walks up to a point in short steps until `arrived` holds: ahead or back along the way
    /// W walks, then sideways, each way learnt from how far the last press went.
    bool WalkUpTo(glm::vec3 target, const std::function<bool()>& arrived)
    {
        constexpr int MOST_STEPS = 80;
        constexpr float CLOSE_ENOUGH = 0.8f;
        constexpr float LEARNT_STRIDE = 0.2f;
        const auto press = [&](const std::string& key) {
            const glm::vec3 before = game.Feet();
            game.KeyDown(key);
            game.Advance(0.15);
            game.KeyUp(key);
            game.Frames(2);
            const glm::vec3 moved = game.Feet() - before;
            return glm::vec2(moved.x, moved.z);
        };
        glm::vec2 forward = press("W");
        glm::vec2 right = press("D");
        for (int i = 0; i < MOST_STEPS && !arrived(); ++i) {
            const glm::vec3 at = game.Feet();
            const glm::vec2 d{target.x - at.x, target.z - at.z};
            const glm::vec2 f = glm::length(forward) > 0.0f ? glm::normalize(forward) : forward;
            const glm::vec2 r = glm::length(right) > 0.0f ? glm::normalize(right) : right;
            const float ahead = glm::dot(d, f);
            const float aside = glm::dot(d, r);
            if (std::abs(ahead) > CLOSE_ENOUGH) {
                const glm::vec2 moved = press(ahead > 0.0f ? "W" : "S");
                if (glm::length(moved) > LEARNT_STRIDE) {
                    forward = ahead > 0.0f ? moved : -moved;
                }
            } else if (std::abs(aside) > CLOSE_ENOUGH) {
                const glm::vec2 moved = press(aside > 0.0f ? "D" : "A");
                if (glm::length(moved) > LEARNT_STRIDE) {
                    right = aside > 0.0f ? moved : -moved;
                }
            } else {
                break;
            }
        }
        return arrived();
    }
    /// Opens the map, lets `aim` move it, taps the middle of the view and teleports there.
    void TeleportByMap(const std::function<void()>& aim)
    {
        game.Click("Map");
        ASSERT_TRUE(game.WaitShown("Me")) << game.Output();
        game.Advance(0.5);
        aim();
        game.Advance(0.5);
        Tap(640, 360);
        game.Frames(4);
        ASSERT_TRUE(game.WaitShown("Teleport")) << "a target is chosen";
        game.Click("Teleport");
        // The fall from the teleport's height may be fast enough for the rescue offer.
        for (int i = 0; i < 50 && !game.IsShown("Keep falling"); ++i) {
            game.Advance(0.1);
        }
        if (game.IsShown("Keep falling")) {
            game.Click("Keep falling");
        }
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    }
    /// Drags the map by whole screens to the right, each some 17 chunks.
    void DragMap(int screens)
    {
        constexpr int STEPS = 10;
        for (int s = 0; s < screens; ++s) {
            game.Send("mouse down 1150 360");
            for (int i = 1; i <= STEPS; ++i) {
                game.Send(fmt::format("mouse move {} 360", 1150 - 1050 * i / STEPS));
                game.Frames(1);
            }
            game.Send("mouse up 100 360");
            game.Frames(4);
        }
    }
    /// Looks down at the ground a few cells ahead.
    void LookDownAhead()
    {
        game.KeyDown("V"); // first-person view: taps go where the eye looks
        game.Frames(2);
        game.KeyUp("V");
        game.Frames(2);
    }
};

TEST_F(LivingWorldJourney, AnAnimalHatchesWandersAnswersATapStaysAfterARestartAndCanBeRemoved)
{
    EnterNewWorld("2718");
    game.Press("Digit2"); // the egg
    ASSERT_TRUE(Aim().has_value()) << "the player looks at the ground";
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(0.5);
    auto seen = Animals();
    ASSERT_EQ(seen.size(), 1u) << "the egg hatched";
    EXPECT_EQ(seen[0].mob, CHICKEN);
    game.Screenshot("animal-hatched");

    const SeenAnimal first = seen[0];
    bool moved = false;
    for (int i = 0; i < 12 && !moved; ++i) {
        game.Advance(1.0);
        seen = Animals();
        moved = !seen.empty() &&
                (std::abs(seen[0].x - first.x) > 4 || std::abs(seen[0].y - first.y) > 4);
    }
    EXPECT_TRUE(moved) << "it wanders";

    // A block in hand: a tap on the animal is its own, and it hops or greets.
    game.Press("Digit3");
    seen = Animals();
    ASSERT_FALSE(seen.empty());
    Tap(seen[0].x, seen[0].y);
    game.Frames(8);
    seen = Animals();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen[0].hop > 0 || seen[0].clip == "interact")
        << "it turned and hopped to the tap, or greeted the player it faced";

    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.OpenNewestWorld());
    seen = Animals();
    ASSERT_EQ(seen.size(), 1u) << "the animal is kept with the world";

    game.Send(fmt::format("hold {}", REMOVER));
    Tap(seen[0].x, seen[0].y);
    game.Advance(0.5);
    EXPECT_TRUE(Animals().empty()) << "the remover took it";
    game.Screenshot("animal-removed");
}

TEST_F(LivingWorldJourney, AnAnimalAndABlockComeBackFromTheServerOnceTheDeviceCachesAreGone)
{
    EnterNewWorld("2719");
    game.Press("Digit3"); // a block
    const std::optional<glm::ivec3> cell = Aim();
    ASSERT_TRUE(cell.has_value()) << "the player looks at the ground";
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(0.5);
    const int placed = game.BlockAt(*cell);
    ASSERT_NE(placed, 0);
    game.Press("Digit2"); // the egg, on the ground nearer by
    ASSERT_TRUE(Aim("640 460").has_value());
    game.Send("tap 640 460");
    game.Advance(0.5);
    ASSERT_EQ(Animals().size(), 1u) << "the egg hatched";
    ASSERT_TRUE(game.WaitShown("Exit"));
    game.Click("Exit"); // leaving pushes the edits and the animal
    ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
    game.Quit();

    std::filesystem::remove_all(game.DataFolder() / "NeoCache");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(Animals().size(), 1u) << "the animal came from the server's creature file\n"
                                    << game.Output();
    EXPECT_EQ(game.BlockAt(*cell), placed);
}

TEST_F(LivingWorldJourney, EveryAnimalHatchesAndIsPhotographed)
{
    EnterNewWorld("1618");
    game.Advance(1.0);
    // In a row across the ground a few cells ahead, so that the player hides none of them.
    for (int kind = 0; kind < ANIMAL_KINDS; ++kind) {
        game.Send(fmt::format("hold {}", FIRST_EGG - kind));
        const std::string at = fmt::format("{} 410", 450 + kind * 100);
        ASSERT_TRUE(Aim(at).has_value()) << at;
        game.Send("tap " + at);
        game.Frames(6);
    }
    game.Frames(10);
    game.Screenshot("animals-hatched");
    EXPECT_EQ(Animals().size(), static_cast<size_t>(ANIMAL_KINDS))
        << game.Send("animals").value_or("");
    game.Advance(3.0);
    game.Screenshot("animals-wandering");
}

TEST_F(LivingWorldJourney, TwoBombsFourApartChainLeaveACraterThatIsSavedAndPushThePlayer)
{
    EnterNewWorld("1414");
    game.Send(fmt::format("hold {}", TIMER_BOMB));
    const auto first = Aim();
    ASSERT_TRUE(first.has_value());
    // The second four cells to the side: aim at the screen point over that cell.
    game.Send(std::string("tap ") + SCREEN_MIDDLE);
    game.Advance(1.5);
    std::optional<glm::ivec3> second;
    for (int x = 640; x < 1280 && !second; x += 8) {
        const auto cell = Aim(fmt::format("{} 360", x));
        if (cell && std::abs(cell->x - first->x) + std::abs(cell->z - first->z) == 4 &&
            cell->y == first->y) {
            second = cell;
            game.Send(fmt::format("tap {} 360", x));
        }
    }
    ASSERT_TRUE(second.has_value()) << "a cell four apart is in view";
    game.Frames(10);
    game.Screenshot("bombs-ticking");
    const glm::vec3 before = PlayerAt();
    const glm::ivec3 underSecond = *second - glm::ivec3(0, 1, 0);
    ASSERT_NE(game.BlockAt(underSecond), 0);
    game.Advance(1.7); // the first goes at 3 s; the second, placed 1.5 s later, is set off
    EXPECT_EQ(game.BlockAt(*first - glm::ivec3(0, 1, 0)), 0) << "the first left a crater";
    EXPECT_EQ(game.BlockAt(underSecond), 0) << "the second went with it, long before its own 3 s";
    const glm::vec3 after = PlayerAt();
    EXPECT_GT(glm::length(after - before), 0.5f) << "the blast pushed the player";
    game.Screenshot("bombs-crater");

    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(game.BlockAt(underSecond), 0) << "the crater is saved";
}

TEST_F(LivingWorldJourney, AGroundMountIsFasterThanWalkingAndAFlyingOneFlies)
{
    EnterNewWorld("3141");
    const auto walk = [&](const std::string& key, double seconds) {
        const glm::vec3 start = PlayerAt();
        game.KeyDown(key);
        game.Advance(seconds);
        game.KeyUp(key);
        game.Frames(4);
        const glm::vec3 end = PlayerAt();
        return glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    };
    const float walked = walk("S", 1.0);
    game.Press("H"); // the mount switch: the horse, the mount of a fresh install
    game.Advance(0.5);
    const float ridden = walk("W", 1.0);
    EXPECT_GT(ridden, walked * 1.3f) << "walked " << walked << ", rode " << ridden;
    walk("D", 0.3); // the horse turns to the side, for its picture
    game.Advance(0.5);
    game.Screenshot("mount-horse");
    game.Press("H");
    EXPECT_FALSE(game.IsShown("Up")) << "no flying on the ground";

    game.Send("mount 5"); // the owl, as the mount shop would choose it
    game.Press("H");
    game.Advance(0.3);
    const float startY = PlayerAt().y;
    game.KeyDown("Space");
    game.Advance(1.0);
    game.KeyUp("Space");
    EXPECT_GT(PlayerAt().y, startY + 2.0f) << "the owl climbs";
    game.Screenshot("mount-owl-flying");
    game.Press("H");
}

TEST_F(LivingWorldJourney, TheDragonsRiderIsSeenFromBehindAndAboveOnTheGroundAndInFlight)
{
    EnterNewWorld("2236");
    constexpr int DRAGON = 6;
    // The rider's eyes are this high above the feet, and the view keeps this far from them.
    constexpr float EYES = 1.5f;
    constexpr float CLEAR_OF_THE_HEAD = 2.5f;
    game.Send(fmt::format("mount {}", DRAGON));
    game.Press("H");
    game.Advance(0.5);
    // A look a little down, as a player holds the view to see the ground ahead.
    game.Send("mouse down 640 300 right");
    game.Frames(1);
    game.Send("mouse move 640 150 right");
    game.Frames(1);
    game.Send("mouse up 640 150 right");
    game.Advance(0.5);
    const auto lookAtRider = [&](const std::string& picture) {
        glm::vec3 eye{0.0f};
        glm::vec3 feet{0.0f};
        std::istringstream(game.Send("camera").value_or("")) >> eye.x >> eye.y >> eye.z >> feet.x >>
            feet.y >> feet.z;
        const glm::vec3 head = feet + glm::vec3(0.0f, EYES, 0.0f);
        EXPECT_GT(glm::length(eye - head), CLEAR_OF_THE_HEAD)
            << picture << ": the view is out of the rider's head";
        EXPECT_GT(eye.y, head.y) << picture << ": the view looks down on the rider";
        std::istringstream onScreen(
            game.Send(fmt::format("screen {} {} {}", head.x, head.y, head.z)).value_or(""));
        int x = -1;
        int y = -1;
        onScreen >> x >> y;
        EXPECT_TRUE(x > 320 && x < 960 && y > 120 && y < 600)
            << picture << ": the rider is in the middle of the picture, at " << x << " " << y;
        game.Screenshot(picture);
    };
    lookAtRider("mount-dragon-ground");
    game.KeyDown("Space");
    game.Advance(1.5);
    game.KeyUp("Space");
    game.KeyDown("W");
    game.Advance(0.5);
    game.KeyUp("W");
    game.Advance(0.3);
    lookAtRider("mount-dragon-flying");
    game.Press("H");
}

TEST_F(LivingWorldJourney, EveryMountIsPhotographed)
{
    EnterNewWorld("2236");
    constexpr int MOUNTS = 8;
    for (int id = 0; id < MOUNTS; ++id) {
        game.Send(fmt::format("mount {}", id));
        game.Press("H");
        game.KeyDown("D");
        game.Advance(0.3);
        game.KeyUp("D");
        game.Advance(0.6);
        game.Screenshot(fmt::format("mount-{}", id));
        game.Press("H");
        game.Advance(0.3);
    }
}

TEST_F(LivingWorldJourney, AVehicleIsBoughtDrivenOverAChunkBorderLeftFoundAgainAndDestroyed)
{
    EnterNewWorld("1618");
    constexpr int BUGGY = 1791; // the first free object's cell id
    constexpr int BUGGY_PRICE = 150;
    const int coins = game.Coins(1000);
    game.Send(fmt::format("hold {}", BUGGY));
    const std::string ahead = "640 450";
    ASSERT_TRUE(Aim(ahead).has_value());
    game.Send("tap " + ahead);
    // The refill popup offers it for its price.
    ASSERT_TRUE(game.WaitShown("Buy")) << game.Output();
    game.Screenshot("vehicle-offer");
    EXPECT_EQ(game.Coins(), coins) << "nothing paid yet";
    game.Click("Buy");
    game.Advance(1.0);
    EXPECT_EQ(game.Coins(), coins - BUGGY_PRICE) << "bought";
    game.Screenshot("vehicle-placed");
    // Walk up to it until its tooltip offers the drive.
    game.KeyDown("W");
    for (int i = 0; i < 20 && !game.IsShown("Drive"); ++i) {
        game.Advance(0.1);
    }
    game.KeyUp("W");
    ASSERT_TRUE(game.WaitShown("Drive")) << game.Output();
    game.Click("Drive");
    game.Advance(0.5);
    EXPECT_TRUE(game.IsShown("Get out")) << "the direction pad replaces the walking controls";
    const glm::vec3 start = PlayerAt();
    // Backwards, away from the lake ahead of the spawn.
    game.KeyDown("S");
    game.Advance(3.2);
    game.Screenshot("vehicle-driving");
    game.Advance(2.5);
    game.KeyUp("S");
    game.Advance(1.0);
    const glm::vec3 end = PlayerAt();
    EXPECT_GT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 8.0f) << "it drove off";
    const auto chunk = [](float v) { return static_cast<int>(std::floor(v / 16.0f)); };
    EXPECT_TRUE(chunk(start.x) != chunk(end.x) || chunk(start.z) != chunk(end.z))
        << "over a chunk border";
    game.Click("Get out");
    game.Advance(1.0);
    EXPECT_FALSE(game.IsShown("Get out"));
    ASSERT_TRUE(game.WaitShown("Drive")) << "the player stands beside it";
    game.Screenshot("vehicle-left");
    const std::vector<glm::ivec3> left = Vehicles();
    ASSERT_EQ(left.size(), 1u);
    const glm::ivec3 parked = left[0];

    // Far away, where its chunk is dropped, and back by the map's spawn button.
    game.Coins(1000);
    TeleportByMap([&] { DragMap(3); });
    const glm::vec3 far = game.Feet();
    EXPECT_GT(glm::length(glm::vec2(far.x - parked.x, far.z - parked.z)), 16.0f * 20.0f)
        << "far beyond the loaded chunks, which all go";
    EXPECT_TRUE(Vehicles().empty()) << "it stays behind with its chunk";
    TeleportByMap([&] { game.Click("Spawn"); });
    const std::vector<glm::ivec3> back = Vehicles();
    ASSERT_EQ(back.size(), 1u) << "exactly one, neither lost nor doubled";
    EXPECT_EQ(back[0], parked) << "in the cell where it was left";

    // Its tooltip's other offer destroys it, once the player says so.
    const auto offered = [&] { return game.IsShown("Drive"); };
    const bool reached = WalkUpTo(glm::vec3(parked) + glm::vec3(0.5f, 0.0f, 0.5f), offered);
    game.Screenshot("vehicle-found-again");
    ASSERT_TRUE(reached) << "the player walks back to it from " << game.Feet().x << " "
                         << game.Feet().z << " to " << parked.x << " " << parked.z;
    game.Click("<#9F1600>Destroy</color>"); // the offer's own words, red
    ASSERT_TRUE(game.WaitShown("Do you want to destroy this vehicle?")) << game.Output();
    game.Screenshot("vehicle-destroy-asked");
    game.Click("Yes");
    game.Advance(0.5);
    EXPECT_TRUE(Vehicles().empty()) << "destroyed";
    EXPECT_FALSE(game.IsShown("Drive"));
    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_TRUE(Vehicles().empty()) << "and it stays destroyed";
}

} // namespace
} // namespace palomir
