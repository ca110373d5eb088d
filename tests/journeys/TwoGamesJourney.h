// Two games on one server, each with its own player, for the journeys of shared worlds.
#pragma once

#include "online/net/DataCenter.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempFolder.h"
#include "ui/theme/Icons.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace palomir {

constexpr int CHUNK_SIZE = 16;
/// The world, access and key panels.
constexpr int PANELS_OPEN = 3;
/// Points on the ground ahead, where a tap places a block.
constexpr const char* GROUND_POINTS[] = {"560 330", "720 330", "640 250"};
constexpr const char* SCREEN_MIDDLE = "640 360";

inline std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every file under a folder, read whole, for looking for a secret that must not be there.
inline std::string FolderText(const std::filesystem::path& folder, const std::string& skip)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != skip) {
            all += FileText(entry.path());
        }
    }
    return all;
}

class TwoGamesJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameServerOptions options;
        options.dataDir = serverData.String();
        options.deviceKey = DataCenter::DeviceLoginKey();
        ASSERT_TRUE(server.Start(options));
        owner = std::make_unique<GameDriver>(
            PALOMIR_GAME_BINARY, std::vector<std::string>{"--server", server.BaseUrl()});
        visitor = std::make_unique<GameDriver>(
            PALOMIR_GAME_BINARY, std::vector<std::string>{"--server", server.BaseUrl()});
        ASSERT_TRUE(owner->Start());
        ASSERT_TRUE(visitor->Start());
    }
    void TearDown() override
    {
        owner->Quit();
        visitor->Quit();
        server.Stop();
    }

    /// The owner makes a world from Home's creation form and waits in it.
    void OwnerMakesAWorld(const std::string& name = "Owner")
    {
        ASSERT_TRUE(owner->ReachHome(name));
        owner->ClickWhenShown("New world");
        owner->ClickWhenShown("Create");
        ASSERT_TRUE(owner->WaitForScene("Main")) << owner->Output();
        owner->Advance(GameDriver::WORLD_SETTLE_SECONDS);
    }

    /// The owner shares the open world from its info panel, which stays open.
    void OwnerPublishes()
    {
        owner->ClickWhenShown("World info");
        owner->ClickWhenShown(std::string(Icons::WORLD) + " Publish");
        owner->Advance(GameDriver::HOME_SETTLE_SECONDS);
        // Shared without a picture: the notice that says so goes with Escape.
        if (!owner->IsShown("Access")) {
            PressEscape(*owner);
        }
        if (!owner->IsShown("Access")) {
            owner->ClickWhenShown("World info");
        }
    }

    /// The owner makes a world, shares it and sets it to take a key.
    void OwnerSharesAWorldByKey()
    {
        OwnerMakesAWorld();
        OwnerPublishes();
        owner->ClickWhenShown("Access");
        owner->ClickWhenShown("Change");
        owner->ClickWhenShown("With key");
        owner->Screenshot("cobuild-access-choice");
        owner->Click("Apply");
        owner->Advance(GameDriver::HOME_SETTLE_SECONDS);
        EXPECT_TRUE(owner->IsShown("With key")) << "the server took the change";
        owner->Screenshot("cobuild-access");
        owner->ClickWhenShown("Show key");
        owner->Advance(1.0);
        owner->Screenshot("cobuild-key");
        CloseAll(*owner);
    }

    /// Every panel closes, one Escape at a time.
    static void CloseAll(GameDriver& game)
    {
        for (int i = 0; i < PANELS_OPEN && !game.IsShown("Exit"); ++i) {
            PressEscape(game);
        }
    }

    static void PressEscape(GameDriver& game)
    {
        game.KeyDown("Escape");
        game.Frames(1);
        game.KeyUp("Escape");
        game.Advance(0.5);
    }

    /// The visitor finds the newest shared world in the gallery and visits it.
    void VisitorEnters()
    {
        ASSERT_TRUE(visitor->ReachHome("Visitor"));
        visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
        // Coming back from a visit, Home opens the gallery again by itself.
        if (!visitor->IsShown("Search field")) {
            visitor->ClickWhenShown("Explore");
            visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
        }
        visitor->ClickWhenShown(WorldName());
        visitor->ClickWhenShown("Visit");
        ASSERT_TRUE(visitor->WaitForScene("Main")) << visitor->Output();
        visitor->Advance(GameDriver::WORLD_SETTLE_SECONDS);
    }

    void Leave(GameDriver& game)
    {
        CloseAll(game);
        game.ClickWhenShown("Exit");
        ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    }

    void OwnerReenters()
    {
        ASSERT_TRUE(owner->ReachHome("Owner"));
        owner->Advance(GameDriver::HOME_SETTLE_SECONDS);
        owner->ClickWhenShown("Play");
        ASSERT_TRUE(owner->WaitForScene("Main")) << owner->Output();
        owner->Advance(GameDriver::WORLD_SETTLE_SECONDS);
    }

    /// Taps a point of the ground and answers the cell that took the block, or nothing.
    static std::optional<glm::ivec3> PlaceAt(GameDriver& game, const std::string& point)
    {
        const std::optional<std::string> aim = game.Send("aim " + point);
        if (!aim || *aim == "none") {
            ADD_FAILURE() << "the player looks at the ground at " << point;
            return std::nullopt;
        }
        glm::ivec3 cell{0};
        std::istringstream(*aim) >> cell.x >> cell.y >> cell.z;
        game.Send("tap " + point);
        game.Advance(0.5);
        if (game.BlockAt(cell) == 0) {
            return std::nullopt;
        }
        return cell;
    }

    /// Where the middle of a cell is on the game's screen, as `tap` and `LongPress` take it.
    static std::string ScreenOf(GameDriver& game, glm::ivec3 cell)
    {
        const auto reply =
            game.Send(fmt::format("screen {} {} {}", cell.x + 0.5f, cell.y + 0.5f, cell.z + 0.5f));
        EXPECT_TRUE(reply && *reply != "none") << "the cell is in view";
        return reply.value_or("0 0");
    }

    std::string ServerText(const char* sql)
    {
        Database db(serverData.String() + "/server.db");
        auto lock = db.Lock();
        const auto query = db.Prepare(sql);
        return query->Step() ? query->Text(0) : std::string();
    }
    std::string WorldKey() { return ServerText("SELECT permission_key FROM worlds"); }
    std::string WorldName() { return ServerText("SELECT name FROM worlds"); }

    TempFolder serverData{"journey-server"};
    GameServer server;
    std::unique_ptr<GameDriver> owner;
    std::unique_ptr<GameDriver> visitor;
};

} // namespace palomir
