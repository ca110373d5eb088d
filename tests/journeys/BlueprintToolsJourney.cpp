// The developers' building tools in a world: the area editor and the model import.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/VoxBytes.h"

namespace palomir {
namespace {

constexpr double WORLD_SETTLE_SECONDS = 3.0;
/// The catalogue's first entry, free to own, and what building its 68 blocks at once costs.
constexpr const char* FIRST_BLUEPRINT = "Garden Shed";
constexpr int FIRST_BLUEPRINT_PRICE = 680;
/// A model's colour that is mapped to no block stands for block 1; two of them cost 20 coins.
constexpr int UNMAPPED_BLOCK = 1;
constexpr int STATUE_PRICE = 20;
/// The area editor's palette starts on the block of id 2.
constexpr int FIRST_PALETTE_BLOCK = 2;

class BlueprintToolsJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file dialogs start in the home folder: give the game one of its own.
        savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", home.String().c_str(), 1);
        ASSERT_TRUE(game.Start());
    }
    void TearDown() override
    {
        game.Quit();
        ::setenv("HOME", savedHome.c_str(), 1);
    }
    void CreateWorld()
    {
        ASSERT_TRUE(game.CreateWorld());
        if (game.IsShown("Skip")) {
            game.Click("Skip");
        }
    }
    void OpenTool(const std::string& name)
    {
        game.KeyDown("F10");
        game.Frames(2);
        game.KeyUp("F10");
        game.Frames(2);
        game.ClickWhenShown(name);
    }
    glm::ivec3 PlayerCell()
    {
        glm::ivec3 cell{0};
        std::istringstream(game.Send("player").value_or("")) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    int BlockAt(glm::ivec3 cell)
    {
        const auto reply = game.Send(fmt::format("block {} {} {}", cell.x, cell.y, cell.z));
        return reply ? std::stoi(*reply) : -1;
    }

    TempFolder home{"journey-home"};
    std::string savedHome;
    GameDriver game{PALOMIR_GAME_BINARY, {"--developer"}};
};

TEST_F(BlueprintToolsJourney, TheAreaEditorClearsTheGroundAndUndoPutsItBack)
{
    CreateWorld();
    const glm::ivec3 ground = PlayerCell() - glm::ivec3(0, 1, 0);
    const int before = BlockAt(ground);
    ASSERT_GT(before, 0) << "the player stands on the ground";

    OpenTool("Area editor");
    ASSERT_TRUE(game.WaitShown("Clear the box"));
    game.Screenshot("area-editor");
    game.Click("Clear the box");
    game.Frames(2);
    EXPECT_EQ(BlockAt(ground), 0) << "the box is emptied in the world";
    EXPECT_TRUE(game.IsShown("1 step to undo"));
    game.Click("Undo");
    game.Frames(2);
    EXPECT_EQ(BlockAt(ground), before);

    // The palette starts on its first block; a fill writes it into the air above too.
    const glm::ivec3 air = ground + glm::ivec3(0, 3, 0);
    ASSERT_EQ(BlockAt(air), 0);
    game.Click("Fill the box");
    game.Frames(2);
    EXPECT_EQ(BlockAt(air), FIRST_PALETTE_BLOCK);
    EXPECT_EQ(BlockAt(ground), FIRST_PALETTE_BLOCK) << "replacing what was there";
    game.Screenshot("area-editor-filled");
    game.Click("Undo");
    game.Frames(2);
    EXPECT_EQ(BlockAt(air), 0);
    EXPECT_EQ(BlockAt(ground), before);
    game.Click("Done");
    EXPECT_TRUE(game.WaitShown("Inventory")) << "the world's HUD is back";
}

TEST_F(BlueprintToolsJourney, AModelIsMappedToBlocksAndSavedAndADamagedOneChangesNothing)
{
    using namespace VoxBytes;
    Bytes colours(1024, 0);
    colours[0] = 200; // colour 1: red
    colours[3] = 255;
    const Bytes model =
        File(Join({Size(3, 2, 2), Voxels({{0, 0, 0, 1}, {2, 1, 1, 1}}), Chunk("RGBA", colours)}));
    std::ofstream(home.String() + "/statue.vox", std::ios::binary)
        .write(reinterpret_cast<const char*>(model.data()),
               static_cast<std::streamsize>(model.size()));
    std::ofstream(home.String() + "/broken.vox", std::ios::binary)
        .write(reinterpret_cast<const char*>(model.data()), 30);

    CreateWorld();
    OpenTool("Model import");
    game.ClickWhenShown("Open a model");
    game.ClickWhenShown("broken.vox");
    // The toast lets the pointer through, so only the picture shows it.
    game.Frames(3);
    game.Screenshot("model-import-damaged");
    EXPECT_TRUE(game.IsShown("Open a model to begin")) << "nothing changed";

    game.Click("Open a model");
    game.ClickWhenShown("statue.vox");
    ASSERT_TRUE(game.WaitShown("3 × 2 × 2 cells, 2 blocks"));
    game.Click("C80000");
    game.Screenshot("model-import");
    game.Click("Export");
    ASSERT_TRUE(game.WaitShown("Blueprint name"));
    game.Retype("Blueprint name", "Statue");
    game.Click("Next");
    game.Advance(1.0);
    game.Click("Save");
    game.Advance(1.0);
    std::ifstream saved(home.String() + "/Statue.txt", std::ios::binary);
    EXPECT_TRUE(saved.good()) << "the blueprint file lies where the dialog saved it";

    // The saved file comes back as a blueprint of the collection and is built at once.
    game.Click("Close");
    const glm::ivec3 feet = PlayerCell();
    game.ClickWhenShown("Blueprints");
    game.ClickWhenShown("Collection");
    game.ClickWhenShown("Import a file");
    game.ClickWhenShown("Statue.txt");
    ASSERT_TRUE(game.WaitShown("Statue")) << "listed in the collection";
    game.Advance(1.0);
    game.Screenshot("model-import-collection");
    game.Click("Build");
    ASSERT_TRUE(game.WaitShown("Build now"));
    game.Send(fmt::format("coins {}", STATUE_PRICE));
    game.Click("Teleport");
    game.Click("Build now");
    game.Advance(1.0);
    // Model voxels (0, 0, 0) and (2, 1, 1), its third axis standing up, from the feet.
    EXPECT_EQ(BlockAt(feet), UNMAPPED_BLOCK);
    EXPECT_EQ(BlockAt(feet + glm::ivec3(2, 1, 1)), UNMAPPED_BLOCK);
    EXPECT_EQ(BlockAt(feet + glm::ivec3(1, 0, 0)), 0);
}

TEST_F(BlueprintToolsJourney, ThePickerOpensFromTheHudAndLeadsToTheCollection)
{
    CreateWorld();
    game.Screenshot("hud-with-blueprints");
    game.Click("Blueprints");
    ASSERT_TRUE(game.WaitShown("Catalogue")) << game.Output();
    game.Advance(1.0);
    game.Screenshot("blueprint-picker");
    game.Click("Collection");
    ASSERT_TRUE(game.WaitShown("Import a file"));
    game.Advance(1.0);
    game.Screenshot("blueprint-collection");
}

TEST_F(BlueprintToolsJourney, ACapturedBuildingIsNamedTaggedAndListedAfterARestart)
{
    CreateWorld();
    game.Click("Blueprints");
    ASSERT_TRUE(game.WaitShown("Catalogue")) << game.Output();
    // Capturing opens once the first catalogue building stands: built here at once, for coins.
    game.Click("Capture");
    game.Advance(1.0);
    EXPECT_FALSE(game.IsShown("Snapshot")) << "the lock takes the press";
    game.Screenshot("blueprint-capture-locked");
    game.ClickWhenShown(FIRST_BLUEPRINT);
    game.ClickWhenShown("Build");
    ASSERT_TRUE(game.WaitShown("Build now"));
    game.Send(fmt::format("coins {}", FIRST_BLUEPRINT_PRICE));
    game.Click("Teleport");
    game.Click("Build now");
    game.ClickWhenShown("Claim");
    game.ClickWhenShown("Collect");
    game.Advance(1.0);
    game.ClickWhenShown("Blueprints");
    game.ClickWhenShown("Capture");
    ASSERT_TRUE(game.WaitShown("Snapshot"));
    game.Advance(1.0);
    game.Click("Snapshot");
    game.Retype("Name your blueprint", "Hill house");
    game.Click("Edit tags");
    game.ClickWhenShown("Homes tag");
    game.Click("Wood tag");
    game.Click("Done");
    game.Advance(1.0);
    EXPECT_TRUE(game.IsShown("Homes, Wood")) << "tags in the table's order";
    game.Screenshot("blueprint-capture");
    game.Click("Save");
    EXPECT_TRUE(game.WaitShown("Blueprints")) << "the world's HUD is back";

    ASSERT_TRUE(game.Restart());
    ASSERT_TRUE(game.ReachHome());
    game.Advance(2.0);
    game.ClickWhenShown("Play");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(WORLD_SETTLE_SECONDS);
    game.ClickWhenShown("Blueprints");
    game.ClickWhenShown("My blueprints");
    EXPECT_TRUE(game.WaitShown("Hill house")) << game.Output();
    game.Advance(1.0);
    game.Screenshot("blueprint-picker-mine");
}

} // namespace
} // namespace palomir
