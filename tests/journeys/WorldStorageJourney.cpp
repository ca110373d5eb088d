// A world made on Home keeps its blocks across a quit, leaving, a kill once a commit passed, and
// a maintenance.
#include "server/GameServer.h"
#include "tests/journeys/Journey.h"

#include "foundation/settings/DataFolder.h"
#include "online/net/DataCenter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace palomir {
namespace {

/// The middle of the default window, where the player looks.
constexpr const char* SCREEN_MIDDLE = "640 360";
/// Long enough for the world around the spawn point to be built and meshed.
/// A maintenance window that lasts beyond any journey's calendar.
constexpr int64_t MAINTENANCE_END_SECONDS = 4102444800;
/// The world commits its edits to the device once a minute.
constexpr double COMMIT_PERIOD_SECONDS = 60.0;
/// Game time the uploads of device-made worlds and the list's second fetch get after a start.
constexpr double NOTICE_WAIT_SECONDS = 10.0;
constexpr double NOTICE_POLL_SECONDS = 0.25;

class WorldStorageJourney : public Journey {
protected:
    /// Taps the middle of the screen and answers the cell that took the block.
    glm::ivec3 PlaceBlockAhead()
    {
        const std::optional<std::string> aim = game.Send(std::string("aim ") + SCREEN_MIDDLE);
        EXPECT_TRUE(aim && *aim != "none") << "the player looks at the ground";
        glm::ivec3 cell{0};
        std::istringstream(aim.value_or("")) >> cell.x >> cell.y >> cell.z;
        EXPECT_EQ(game.BlockAt(cell), 0) << "the cell in front of the ground is free";
        game.Send(std::string("tap ") + SCREEN_MIDDLE);
        game.Advance(0.5);
        EXPECT_NE(game.BlockAt(cell), 0) << "the tap placed a block";
        return cell;
    }

    /// Whether a toast with `text` comes up within `seconds` of game time.
    bool NoticeComesUp(const std::string& text, double seconds = NOTICE_WAIT_SECONDS)
    {
        for (double waited = 0.0; waited < seconds; waited += NOTICE_POLL_SECONDS) {
            if (game.Send("notice " + text) == "yes") {
                return true;
            }
            game.Advance(NOTICE_POLL_SECONDS);
        }
        return false;
    }
    /// After a start with the server there: the device-made world went up and the list was
    /// fetched again, so the world is listed under its server id.
    void ExpectUploadedAndListed()
    {
        ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
        EXPECT_TRUE(NoticeComesUp("World data synced!")) << game.Output();
    }
};

TEST_F(WorldStorageJourney, ABlockPlacedInANewWorldIsThereAfterAQuitAndARestart)
{
    ASSERT_TRUE(game.CreateWorld());
    const glm::ivec3 cell = PlaceBlockAhead();
    const int placed = game.BlockAt(cell);

    ASSERT_TRUE(game.Restart()); // quits as a player closes the window: no leaving first
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(game.BlockAt(cell), placed) << game.Output();
}

TEST_F(WorldStorageJourney, ABlockIsThereAfterLeavingToHomeAndComingBack)
{
    ASSERT_TRUE(game.CreateWorld());
    const glm::ivec3 cell = PlaceBlockAhead();
    const int placed = game.BlockAt(cell);
    game.ClickWhenShown("Exit");
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(game.BlockAt(cell), placed) << game.Output();
}

TEST_F(WorldStorageJourney, TheTownsPictureShowsOnItsTileAndOnItsWorldsCardFromTheStart)
{
    ASSERT_TRUE(game.ReachHome());
    game.ClickWhenShown("New world");
    game.ClickWhenShown("Town switch");
    game.Advance(0.5);
    game.Screenshot("creation-town-tile"); // the town's tile shows the town, not its biome
    game.Click("Create");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    if (game.IsShown("Skip")) {
        game.Click("Skip");
    }
    game.ClickWhenShown("Exit");
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    game.Screenshot("home-town-card"); // the card shows the town's picture
    // After a restart the picture comes from the server.
    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.ReachHome());
    game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    game.Screenshot("home-town-card-restarted");
}

TEST(HomeSizes, HomeFitsEveryWindowSizeEmptyAndWithAWorld)
{
    for (const std::string size : {"1280x720", "2400x1080", "1024x768"}) {
        GameDriver game(PALOMIR_GAME_BINARY, {"--size", size});
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.ReachHome());
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
        game.Screenshot("home-empty-" + size);
        game.Click("New world");
        game.Advance(1.0);
        game.Click("Create");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
        if (game.IsShown("Skip")) {
            game.Click("Skip");
            game.Advance(1.0);
        }
        game.Click("Exit");
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
        game.Screenshot("home-" + size);
        game.Quit();
    }
}

TEST_F(WorldStorageJourney, ABlockIsThereAfterAKillOnceACommitHasPassed)
{
    ASSERT_TRUE(game.CreateWorld());
    const glm::ivec3 cell = PlaceBlockAhead();
    const int placed = game.BlockAt(cell);
    game.Advance(COMMIT_PERIOD_SECONDS + 1.0);

    game.Kill();
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(game.BlockAt(cell), placed) << game.Output();
}

/// The item counts' device copy: (id, count) records, scrambled with the device's key.
std::vector<std::pair<int32_t, int32_t>> DeviceItemCounts(const std::filesystem::path& data)
{
    std::ifstream idFile(data / "device_id");
    std::string id;
    std::getline(idFile, id);
    DataFolder::SetDeviceId(id);
    const std::string key = DataCenter::DeviceIdBytes();
    std::ifstream file(data / "Cache" / "u.siv", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<std::pair<int32_t, int32_t>> records;
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i] ^ key[i % key.size()]); };
    for (size_t i = 0; !key.empty() && i + 8 <= bytes.size(); i += 8) {
        const auto word = [&](size_t from) {
            return static_cast<int32_t>(at(from) | at(from + 1) << 8 | at(from + 2) << 16 |
                                        static_cast<uint32_t>(at(from + 3)) << 24);
        };
        records.emplace_back(word(i), word(i + 4));
    }
    return records;
}

TEST_F(WorldStorageJourney, TheSpentBlockIsStillSpentAfterAKillThreeSecondsLater)
{
    ASSERT_TRUE(game.CreateWorld());
    const auto before = DeviceItemCounts(game.DataFolder());
    ASSERT_FALSE(before.empty()) << "the counts reach the device soon after the start";
    PlaceBlockAhead();
    game.Advance(3.0);
    game.Kill();
    const auto after = DeviceItemCounts(game.DataFolder());
    ASSERT_EQ(after.size(), before.size());
    int spent = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        spent += before[i].second - after[i].second;
    }
    EXPECT_EQ(spent, 1);
}

TEST_F(WorldStorageJourney, AWorldMadeUnderMaintenanceIsUploadedAndListedWithItsBlocks)
{
    ASSERT_TRUE(game.ReachHome());
    game.Quit();
    const std::string server = (game.DataFolder() / "server").string();
    GameServer::AnnounceMaintenance(server, 0, MAINTENANCE_END_SECONDS, "Back soon");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForScene("Home"));
    game.ClickWhenShown("OK"); // the maintenance notice
    ASSERT_TRUE(game.CreateWorld());
    const glm::ivec3 cell = PlaceBlockAhead();
    const int placed = game.BlockAt(cell);
    game.Quit();

    GameServer::AnnounceMaintenance(server, 0, 0, "");
    ASSERT_TRUE(game.Start());
    ExpectUploadedAndListed();
    ASSERT_TRUE(game.OpenNewestWorld());
    // The world now opens from the server's copy, under the id the upload gave it.
    EXPECT_EQ(game.BlockAt(cell), placed) << game.Output();
}

TEST_F(WorldStorageJourney, AWorldMadeWhileTheServerIsGoneIsMadeOnTheDeviceWithoutAnError)
{
    ASSERT_TRUE(game.ReachHome());
    const auto errors = game.Send("errors");
    game.Send("offline on");
    game.ClickWhenShown("New world");
    game.ClickWhenShown("Create");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    EXPECT_EQ(game.Send("errors"), errors) << "playing offline is normal\n" << game.Output();
    game.Send("offline off");
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    if (game.IsShown("Retry")) {
        game.Click("Retry"); // the connection watch noticed the network was gone
        game.Advance(1.0);
    }
    const glm::ivec3 cell = PlaceBlockAhead();
    const int placed = game.BlockAt(cell);
    game.Quit();

    // The next start, with the server there, uploads it.
    ASSERT_TRUE(game.Start());
    ExpectUploadedAndListed();
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(game.BlockAt(cell), placed) << game.Output();
}

TEST_F(WorldStorageJourney, ABlockComesBackFromTheServerOnceTheDeviceCachesAreGone)
{
    ASSERT_TRUE(game.CreateWorld());
    const glm::ivec3 cell = PlaceBlockAhead();
    const int placed = game.BlockAt(cell);
    game.ClickWhenShown("Exit"); // leaving commits and pushes the world's edits
    ASSERT_TRUE(game.WaitForScene("Home"));
    game.Quit();

    std::filesystem::remove_all(game.DataFolder() / "NeoCache");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.OpenNewestWorld());
    EXPECT_EQ(game.BlockAt(cell), placed) << game.Output();
}

TEST_F(WorldStorageJourney, KillsAtRandomMomentsWhileBuildingNeverLoseACommittedBlock)
{
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    // Waits that end long before the minute's commit, around it, and after it.
    const double waits[] = {0.5, COMMIT_PERIOD_SECONDS - 4.0, COMMIT_PERIOD_SECONDS - 1.0,
                            COMMIT_PERIOD_SECONDS + 1.5, COMMIT_PERIOD_SECONDS + 9.0};
    // Snow laid over a minute would cover the ground the player builds on.
    std::ofstream(game.DataFolder() / "remote_config.json") << R"({"weather_enable": false})";
    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.CreateWorld());
    std::vector<std::pair<glm::ivec3, int>> committed;
    for (size_t round = 0; round < std::size(waits); ++round) {
        const glm::ivec3 cell = PlaceBlockAhead();
        const int placed = game.BlockAt(cell);
        const double seconds = waits[round] + jitter(random);
        game.Advance(seconds);
        if (seconds > COMMIT_PERIOD_SECONDS + 1.0) {
            committed.emplace_back(cell, placed); // a commit has passed since it was placed
        }
        game.Kill();
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.OpenNewestWorld());
        for (const auto& [at, block] : committed) {
            EXPECT_EQ(game.BlockAt(at), block)
                << "round " << round << " after " << seconds << " s\n"
                << game.Output();
        }
    }
}

} // namespace
} // namespace palomir
