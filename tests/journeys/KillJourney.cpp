// The game is killed at random moments while it builds, buys and saves; every start after a kill
// comes up and holds what had been committed before it: blocks, coins and purchases. CI plays a
// few rounds; PALOMIR_KILL_ROUNDS asks for more (200 for a proper run), PALOMIR_KILL_SEED for
// another sequence.
#include "tests/journeys/Journey.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace palomir {
namespace {

constexpr int CI_ROUNDS = 3;
constexpr unsigned DEFAULT_SEED = 20261229;
constexpr const char* SCREEN_MIDDLE = "640 360";
constexpr double WORLD_SETTLE_SECONDS = 3.0;
constexpr double HOME_SETTLE_SECONDS = 2.0;
/// The world commits its edits to the device once a minute.
constexpr double COMMIT_PERIOD_SECONDS = 60.0;
/// The wallet and the purchases reach the disk within a second of real time.
constexpr auto PREFS_WRITE_TIME = std::chrono::milliseconds(1500);
constexpr int COINS_PER_ROUND = 500;
/// What the shops sell for coins: the mounts of Home and the emotes of the world.
const char* const COIN_MOUNTS[] = {"Pig", "Camel"};
/// More than the refused writes of a minute of full disk, each retried about once a second.
constexpr int FULL_DISK_ERRORS_AT_MOST = 1000;
constexpr const char* COMMIT_REFUSED = "The world's edits could not be written";
const char* const COIN_EMOTES[] = {"Cheer", "Clap", "Dance", "Bow", "Shrug"};

int EnvNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

/// What the game must hold after any kill, and the one change that may or may not have reached
/// the disk when the kill came.
struct Committed {
    std::vector<std::pair<glm::ivec3, int>> blocks;
    int coins = -1;
    std::set<std::string> owned;
    /// A wallet change not yet known to be on the disk: the coins it leaves, and what it
    /// bought, if anything.
    std::optional<int> pendingCoins;
    std::string pendingPurchase;
};

class KillJourney : public Journey {
protected:
    std::mt19937 random{static_cast<unsigned>(EnvNumber("PALOMIR_KILL_SEED", DEFAULT_SEED))};
    Committed state;
    bool worldMade = false;
    /// Steps left before this round's kill; the kill comes when it reaches zero.
    int stepsToKill = 0;
    std::string log;

    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    /// One step of the round's script; true when the round's kill came at it. The kill falls a
    /// random few frames into the step, as a crash or a power cut would.
    bool Step(const std::string& what)
    {
        log += " " + what;
        if (--stepsToKill > 0) {
            return false;
        }
        game.Frames(Pick(8));
        game.Kill();
        log += " KILL";
        return true;
    }

    int Coins()
    {
        const auto reply = game.Send("coins 0");
        return reply ? std::stoi(*reply) : -1;
    }

    int BlockAt(glm::ivec3 cell)
    {
        const auto reply = game.Send(fmt::format("block {} {} {}", cell.x, cell.y, cell.z));
        return reply ? std::stoi(*reply) : -1;
    }

    /// Waits for the wallet to reach the disk; the pending change then counts as committed.
    void CommitWallet()
    {
        game.Advance(0.5);
        std::this_thread::sleep_for(PREFS_WRITE_TIME);
        game.Frames(1);
        if (state.pendingCoins) {
            state.coins = *state.pendingCoins;
            if (!state.pendingPurchase.empty()) {
                state.owned.insert(state.pendingPurchase);
            }
        }
        state.pendingCoins.reset();
        state.pendingPurchase.clear();
    }

    bool MountOwned(const std::string& mount)
    {
        game.Click("Mounts");
        game.Advance(1.0);
        const bool buyable = game.IsShown("Buy " + mount);
        CloseShop();
        return !buyable;
    }

    /// After a start: the coins are the committed ones, or those of the pending change together
    /// with its purchase; nothing bought is lost.
    void CheckWallet()
    {
        const int coins = Coins();
        std::set<std::string> mounts;
        for (const char* mount : COIN_MOUNTS) {
            if (MountOwned(mount)) {
                mounts.insert(mount);
            }
        }
        for (const std::string& owned : state.owned) {
            if (std::find(std::begin(COIN_MOUNTS), std::end(COIN_MOUNTS), owned) !=
                std::end(COIN_MOUNTS)) {
                EXPECT_TRUE(mounts.count(owned)) << owned << " was bought and kept\n" << log;
            }
        }
        if (state.pendingCoins && coins == *state.pendingCoins) {
            state.coins = coins; // the change made it to the disk before the kill
            if (!state.pendingPurchase.empty()) {
                state.owned.insert(state.pendingPurchase);
            }
        } else {
            EXPECT_EQ(coins, state.coins) << log << "\n" << game.Output();
            state.coins = coins;
        }
        state.pendingCoins.reset();
        state.pendingPurchase.clear();
    }

    void CheckBlocks()
    {
        for (const auto& [cell, block] : state.blocks) {
            EXPECT_EQ(BlockAt(cell), block)
                << "committed block at " << cell.x << " " << cell.y << " " << cell.z << "\n"
                << log << "\n"
                << game.Output();
        }
    }

    bool Earn()
    {
        const int before = Coins();
        game.Send(fmt::format("coins {}", COINS_PER_ROUND));
        state.pendingCoins = before + COINS_PER_ROUND;
        if (Step("earn")) {
            return true;
        }
        CommitWallet();
        return false;
    }

    /// Closes a shop: with its Close button, or with Escape where it has none.
    void CloseShop()
    {
        if (game.IsShown("Close")) {
            game.Click("Close");
        } else {
            game.KeyDown("Escape");
            game.KeyUp("Escape");
        }
        game.Advance(0.5);
    }

    /// Buys something from a shop on screen; `open` brings the shop up.
    bool Buy(const std::string& item, const std::string& open)
    {
        game.Click(open);
        game.Advance(1.0);
        if (!game.IsShown("Buy " + item)) {
            CloseShop();
            return false;
        }
        const int before = Coins();
        game.Click("Buy " + item);
        const int after = Coins();
        if (after < before) {
            state.pendingCoins = after;
            state.pendingPurchase = item;
        }
        if (Step(fmt::format("buy {} ({})", item, before - after))) {
            return true;
        }
        CloseShop();
        CommitWallet();
        return false;
    }

    bool EnterWorld()
    {
        if (!worldMade) {
            if (!game.WaitShown("New world")) {
                ADD_FAILURE() << "Home offers no new world\n" << log;
                return true;
            }
            game.Click("New world");
            if (!game.WaitShown("Create")) {
                ADD_FAILURE() << "the creation form never came\n" << log;
                return true;
            }
            game.Click("Create");
            worldMade = true; // listed on the device from here, even when the kill comes now
        } else {
            game.Advance(HOME_SETTLE_SECONDS);
            if (!game.WaitShown("Play")) {
                ADD_FAILURE() << "Home lists no world to play\n" << log;
                return true;
            }
            game.Click("Play");
        }
        if (Step("enter")) {
            return true;
        }
        EXPECT_TRUE(game.WaitForScene("Main")) << log << "\n" << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
        if (game.IsShown("Skip")) {
            game.Click("Skip");
            game.Advance(0.5);
        }
        return Step("in world");
    }

    /// Places a block where the player looks; the cell and block, or nothing when the view
    /// meets no free cell.
    std::optional<std::pair<glm::ivec3, int>> PlaceBlock()
    {
        // A look around first, so that the blocks do not all pile on one cell.
        game.Send(fmt::format("mouse move {} {}", 400 + Pick(480), 200 + Pick(320)));
        const auto aim = game.Send(std::string("aim ") + SCREEN_MIDDLE);
        if (!aim || *aim == "none") {
            return std::nullopt;
        }
        glm::ivec3 cell{0};
        std::istringstream(*aim) >> cell.x >> cell.y >> cell.z;
        game.Send(std::string("tap ") + SCREEN_MIDDLE);
        game.Frames(2);
        const int block = BlockAt(cell);
        if (block == 0) {
            return std::nullopt;
        }
        return std::make_pair(cell, block);
    }

    /// Builds, maybe buys an emote, then waits or leaves; the blocks count as committed once a
    /// commit has passed or leaving has reached Home.
    bool Build()
    {
        CheckBlocks();
        std::vector<std::pair<glm::ivec3, int>> placed;
        for (int i = 0, count = 1 + Pick(3); i < count; ++i) {
            if (auto block = PlaceBlock()) {
                placed.push_back(*block);
            }
            if (Step("place")) {
                return true;
            }
        }
        if (Chance(0.3)) {
            const std::string emote = COIN_EMOTES[Pick(std::size(COIN_EMOTES))];
            if (Buy(emote, "Emotes")) {
                return true;
            }
        }
        if (Chance(0.5)) {
            game.Click("Exit");
            if (Step("exit")) {
                return true;
            }
            EXPECT_TRUE(game.WaitForScene("Home")) << log << "\n" << game.Output();
            state.blocks.insert(state.blocks.end(), placed.begin(), placed.end());
            return Step("home");
        }
        const double wait = Chance(0.3) ? COMMIT_PERIOD_SECONDS + 1.5 + Pick(8) : 0.5 + Pick(10);
        game.Advance(wait);
        if (wait > COMMIT_PERIOD_SECONDS + 1.0) {
            state.blocks.insert(state.blocks.end(), placed.begin(), placed.end());
        }
        return Step(fmt::format("wait {:.0f}", wait));
    }

    /// One round: start, check, then earn, buy and build until the kill.
    void Round(int round)
    {
        log = fmt::format("round {}:", round);
        stepsToKill = 1 + Pick(9);
        ASSERT_TRUE(game.Start()) << log;
        if (Step("start")) {
            return;
        }
        ASSERT_TRUE(game.ReachHome()) << log << "\n" << game.Output();
        CheckWallet();
        if (Step("home") || Earn()) {
            return;
        }
        if (Chance(0.4)) {
            if (Buy(COIN_MOUNTS[Pick(std::size(COIN_MOUNTS))], "Mounts")) {
                return;
            }
        }
        // Each pass takes at least one step, so the kill always comes.
        while (!HasFailure()) {
            if (game.Scene() != "Main" && EnterWorld()) {
                return;
            }
            if (Build()) {
                return;
            }
        }
    }
};

TEST_F(KillJourney, EveryStartAfterAKillHoldsTheCommittedBlocksCoinsAndPurchases)
{
    // Snow laid over a minute would cover the ground the player builds on.
    std::ofstream(game.DataFolder() / "remote_config.json") << R"({"weather_enable": false})";
    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.ReachHome());
    state.coins = Coins();
    game.Kill();
    const int rounds = EnvNumber("PALOMIR_KILL_ROUNDS", CI_ROUNDS);
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        Round(round);
        std::printf("%s\n", log.c_str());
    }
    if (HasFailure()) {
        return;
    }
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome());
    CheckWallet();
    game.Advance(HOME_SETTLE_SECONDS);
    if (worldMade) {
        ASSERT_TRUE(game.WaitShown("Play"));
        game.Click("Play");
        ASSERT_TRUE(game.WaitForScene("Main"));
        game.Advance(WORLD_SETTLE_SECONDS);
        CheckBlocks();
    }
    RecordProperty("committed_blocks", static_cast<int>(state.blocks.size()));
    RecordProperty("owned", static_cast<int>(state.owned.size()));
}

/// Fills the data folder's file system to the last byte; answers the filler's path.
std::filesystem::path FillTheDisk(const std::filesystem::path& folder)
{
    const auto filler = folder / "filler";
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    return filler;
}

/// The data folder on a small file system of its own, taken away in the tear-down whatever
/// became of the test.
class FullDiskJourney : public KillJourney {
protected:
    void TearDown() override
    {
        KillJourney::TearDown();
        disk.Unmount();
    }

    SmallDisk disk{game.DataFolder()};
};

TEST_F(FullDiskJourney, AFullDiskIsToldAndLosesNothingCommitted)
{
    stepsToKill = std::numeric_limits<int>::max(); // no kill but the test's own
    game.Quit();
    const std::string noDisk = disk.Mount();
    ASSERT_TRUE(noDisk.empty()) << noDisk;
    game.LaunchThrough(disk.Launcher());
    std::ofstream(disk.Folder() / "remote_config.json") << R"({"weather_enable": false})";
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome());
    state.coins = Coins();
    ASSERT_FALSE(EnterWorld());
    auto first = PlaceBlock();
    ASSERT_TRUE(first);
    game.Click("Exit");
    ASSERT_TRUE(game.WaitForScene("Home"));
    state.blocks.push_back(*first);
    ASSERT_FALSE(EnterWorld());

    // Every write refused while the disk is full is logged as an error, as often as the game
    // retries it; the kill after the room comes back ends the announcement.
    game.ExpectErrors(FULL_DISK_ERRORS_AT_MOST);
    const auto filler = FillTheDisk(disk.Folder());
    auto second = PlaceBlock();
    ASSERT_TRUE(second);
    game.Send(fmt::format("coins {}", COINS_PER_ROUND));
    // The toast lets the pointer through, so only the picture shows it: taken as the refused
    // commit is logged.
    bool refused = false;
    for (double waited = 0.0; waited < COMMIT_PERIOD_SECONDS + 5.0 && !refused; waited += 1.0) {
        game.Advance(1.0);
        refused = game.Output().find(COMMIT_REFUSED) != std::string::npos;
    }
    EXPECT_TRUE(refused) << game.Output();
    game.Advance(1.0); // the commit is joined, and its toast eases in
    game.Screenshot("disk-full");

    // Room again: the next commit writes what the full disk refused.
    std::filesystem::remove(filler);
    game.Advance(COMMIT_PERIOD_SECONDS + 1.0);
    std::this_thread::sleep_for(PREFS_WRITE_TIME);
    state.blocks.push_back(*second);
    state.coins += COINS_PER_ROUND;
    game.Kill();
    game.ExpectNoMoreErrors();
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome());
    EXPECT_EQ(Coins(), state.coins);
    ASSERT_FALSE(EnterWorld());
    CheckBlocks();
}

} // namespace
} // namespace palomir
