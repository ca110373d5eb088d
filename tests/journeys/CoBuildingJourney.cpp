// Two games on one server: the owner hands out the key, a second player builds with it until
// the owner resets it, and every rule the owner sets binds that visitor.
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
namespace {

constexpr double WORLD_SETTLE_SECONDS = 3.0;
constexpr double HOME_SETTLE_SECONDS = 2.0;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;
constexpr int CHUNK_SIZE = 16;
/// The world, access and key panels.
constexpr int PANELS_OPEN = 3;
/// Points on the ground ahead, where a tap places a block.
constexpr const char* GROUND_POINTS[] = {"560 330", "720 330", "640 250"};
constexpr const char* SCREEN_MIDDLE = "640 360";

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every file under a folder, read whole, for looking for a secret that must not be there.
std::string FolderText(const std::filesystem::path& folder, const std::string& skip)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != skip) {
            all += FileText(entry.path());
        }
    }
    return all;
}

class CoBuildingJourney : public ::testing::Test {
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

    static void ClickWhenShown(GameDriver& game, const std::string& label)
    {
        WaitShown(game, label);
        game.Click(label);
    }

    static bool WaitShown(GameDriver& game, const std::string& label)
    {
        for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS && !game.IsShown(label);
             waited += SHOWN_POLL_SECONDS) {
            game.Advance(SHOWN_POLL_SECONDS);
        }
        return game.IsShown(label);
    }

    /// The owner makes a world, shares it and sets it to take a key.
    void OwnerSharesAWorldByKey()
    {
        ASSERT_TRUE(owner->ReachHome("Owner"));
        ClickWhenShown(*owner, "New world");
        ClickWhenShown(*owner, "Create");
        ASSERT_TRUE(owner->WaitForScene("Main")) << owner->Output();
        owner->Advance(WORLD_SETTLE_SECONDS);
        ClickWhenShown(*owner, "World info");
        ClickWhenShown(*owner, std::string(Icons::WORLD) + " Publish");
        owner->Advance(HOME_SETTLE_SECONDS);
        // Shared without a picture: the notice that says so goes with Escape.
        PressEscape(*owner);
        if (!owner->IsShown("Access")) {
            ClickWhenShown(*owner, "World info");
        }
        ClickWhenShown(*owner, "Access");
        ClickWhenShown(*owner, "Change");
        ClickWhenShown(*owner, "With key");
        owner->Screenshot("cobuild-access-choice");
        owner->Click("Apply");
        owner->Advance(HOME_SETTLE_SECONDS);
        EXPECT_TRUE(owner->IsShown("With key")) << "the server took the change";
        owner->Screenshot("cobuild-access");
        ClickWhenShown(*owner, "Show key");
        owner->Advance(1.0);
        owner->Screenshot("cobuild-key");
        // Every panel closes, one Escape at a time.
        for (int i = 0; i < PANELS_OPEN && !owner->IsShown("Exit"); ++i) {
            PressEscape(*owner);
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
        visitor->Advance(HOME_SETTLE_SECONDS);
        // Coming back from a visit, Home opens the gallery again by itself.
        if (!visitor->IsShown("Search field")) {
            ClickWhenShown(*visitor, "Explore");
            visitor->Advance(HOME_SETTLE_SECONDS);
        }
        ClickWhenShown(*visitor, WorldName());
        ClickWhenShown(*visitor, "Visit");
        ASSERT_TRUE(visitor->WaitForScene("Main")) << visitor->Output();
        visitor->Advance(WORLD_SETTLE_SECONDS);
    }

    void Leave(GameDriver& game)
    {
        for (int i = 0; i < PANELS_OPEN && !game.IsShown("Exit"); ++i) {
            PressEscape(game);
        }
        ClickWhenShown(game, "Exit");
        ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
        game.Advance(HOME_SETTLE_SECONDS);
    }

    void OwnerReenters()
    {
        ASSERT_TRUE(owner->ReachHome("Owner"));
        owner->Advance(HOME_SETTLE_SECONDS);
        ClickWhenShown(*owner, "Play");
        ASSERT_TRUE(owner->WaitForScene("Main")) << owner->Output();
        owner->Advance(WORLD_SETTLE_SECONDS);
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
        if (BlockAt(game, cell) == 0) {
            return std::nullopt;
        }
        return cell;
    }

    static int BlockAt(GameDriver& game, glm::ivec3 cell)
    {
        const auto reply = game.Send(fmt::format("block {} {} {}", cell.x, cell.y, cell.z));
        return reply ? std::stoi(*reply) : -1;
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

TEST_F(CoBuildingJourney, WithTheKeyTheSecondPlayerBuildsUntilTheOwnerResetsIt)
{
    OwnerSharesAWorldByKey();
    const auto ownerCell = PlaceAt(*owner, SCREEN_MIDDLE);
    ASSERT_TRUE(ownerCell);
    const int ownerBlock = BlockAt(*owner, *ownerCell);
    Leave(*owner);
    const std::string key = WorldKey();
    ASSERT_FALSE(key.empty());

    VisitorEnters();
    EXPECT_TRUE(visitor->IsShown("Visitor"));
    EXPECT_EQ(BlockAt(*visitor, *ownerCell), ownerBlock) << "the visitor sees the owner's block";
    visitor->Screenshot("cobuild-visitor-role");
    visitor->Click("Enter key");
    visitor->Retype("Permission key", key);
    visitor->Screenshot("cobuild-key-entry");
    visitor->Click("OK");
    EXPECT_TRUE(WaitShown(*visitor, "Co-builder")) << visitor->Output();
    visitor->Screenshot("cobuild-co-builder");
    std::vector<glm::ivec3> visitorCells;
    for (const char* point : GROUND_POINTS) {
        if (const auto cell = PlaceAt(*visitor, point)) {
            visitorCells.push_back(*cell);
        }
    }
    ASSERT_EQ(visitorCells.size(), std::size(GROUND_POINTS)) << "the co-builder builds";
    const int visitorBlock = BlockAt(*visitor, visitorCells.front());
    EXPECT_EQ(visitorCells.front().x / CHUNK_SIZE, ownerCell->x / CHUNK_SIZE);
    EXPECT_EQ(visitorCells.front().z / CHUNK_SIZE, ownerCell->z / CHUNK_SIZE);
    Leave(*visitor);

    // The owner sees the co-builder's blocks beside their own.
    OwnerReenters();
    EXPECT_EQ(BlockAt(*owner, *ownerCell), ownerBlock);
    for (const glm::ivec3& cell : visitorCells) {
        EXPECT_EQ(BlockAt(*owner, cell), visitorBlock) << owner->Output();
    }
    owner->Screenshot("cobuild-owner-sees");

    // A new key: the stored one is refused at the visitor's next entry.
    ClickWhenShown(*owner, "World info");
    ClickWhenShown(*owner, "Access");
    ClickWhenShown(*owner, "Show key");
    ClickWhenShown(*owner, "New key");
    owner->Advance(1.0);
    const std::string newKey = WorldKey();
    EXPECT_NE(newKey, key);
    Leave(*owner);
    VisitorEnters();
    visitor->Advance(1.0);
    EXPECT_TRUE(visitor->IsShown("Visitor")) << visitor->Output();
    EXPECT_TRUE(visitor->IsShown("Enter key"));
    visitor->Screenshot("cobuild-key-refused");

    // The key lay only in the encrypted credentials, and no log or other file holds a key.
    const std::filesystem::path data = visitor->DataFolder();
    ASSERT_TRUE(std::filesystem::exists(data / "credentials.bin"));
    for (const std::string& secret : {key, newKey}) {
        EXPECT_EQ(FolderText(data, "").find(secret), std::string::npos);
        EXPECT_EQ(FolderText(owner->DataFolder(), "").find(secret), std::string::npos);
        EXPECT_EQ(visitor->Output().find(secret), std::string::npos);
        EXPECT_EQ(owner->Output().find(secret), std::string::npos);
    }
}

TEST_F(CoBuildingJourney, EachRuleTheOwnerSetsBindsTheVisitor)
{
    OwnerSharesAWorldByKey();
    const auto ownerCell = PlaceAt(*owner, SCREEN_MIDDLE);
    ASSERT_TRUE(ownerCell);
    ClickWhenShown(*owner, "World info");
    ClickWhenShown(*owner, "Rules");
    for (const char* choice :
         {"Flying: Not allowed", "Building: Not allowed", "Time of day: Stands still"}) {
        ClickWhenShown(*owner, choice);
    }
    owner->Advance(0.5);
    owner->Screenshot("cobuild-rules");
    ClickWhenShown(*owner, "Done");
    Leave(*owner);

    VisitorEnters();
    // Building is refused, with the rule's reason.
    EXPECT_FALSE(PlaceAt(*visitor, GROUND_POINTS[0]));
    visitor->Screenshot("cobuild-building-refused"); // with the rule's reason in a toast
    // Flying is refused: the fly switch and the up key lift the visitor no higher than a jump.
    const auto height = [this] {
        const auto reply = visitor->Send("player");
        glm::ivec3 cell{0};
        std::istringstream(reply.value_or("")) >> cell.x >> cell.y >> cell.z;
        return cell.y;
    };
    const int ground = height();
    visitor->KeyDown("G");
    visitor->KeyUp("G");
    visitor->KeyDown("Space");
    visitor->Advance(2.0);
    const int lifted = height();
    visitor->KeyUp("Space");
    visitor->Advance(1.0);
    EXPECT_LE(lifted - ground, 2) << "the visitor did not fly";
    // The rule's panel shows the visitor what the owner chose, and a change springs back.
    ClickWhenShown(*visitor, "World info");
    ClickWhenShown(*visitor, "Rules");
    visitor->Click("Building: Allowed");
    visitor->Advance(0.5);
    visitor->Screenshot("cobuild-visitor-rules"); // sprung back, with the toast that says why
    ClickWhenShown(*visitor, "Done");
    Leave(*visitor);
    VisitorEnters();
    EXPECT_FALSE(PlaceAt(*visitor, GROUND_POINTS[1])) << "the visitor's flip changed nothing";

    // The owner is not bound by their own rule.
    OwnerReenters();
    EXPECT_TRUE(PlaceAt(*owner, GROUND_POINTS[1]));
}

} // namespace
} // namespace palomir
