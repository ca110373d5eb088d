// The developers' building tools in a world: the area editor and the model import.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VoxBytes.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"

namespace palomir {
namespace {

/// The catalogue's first entry, free to own, and what building its 68 blocks at once costs.
constexpr const char* FIRST_BLUEPRINT = "Garden Shed";
constexpr int FIRST_BLUEPRINT_PRICE = 680;
/// A model's colour that is mapped to no block stands for block 1; two of them cost 20 coins.
constexpr int UNMAPPED_BLOCK = 1;
constexpr int STATUE_PRICE = 20;
/// The area editor's palette starts on the block of id 2.
constexpr int FIRST_PALETTE_BLOCK = 2;
/// The capture box reaches this far from the player's cell on every side.
constexpr int CAPTURE_REACH = 3;
constexpr int INSTANT_PRICE_A_BLOCK = 10;
constexpr int QUARTER_TURNS = 4;
/// Each turn's build floats this much higher than the last, clear of the land and each other.
constexpr int FIRST_LIFT = 16;
constexpr int LIFT_A_TURN = 11;
/// Above this id a cell holds a free object, which a capture leaves out.
constexpr int MAX_BLOCK_ID = 1790;
/// Around where a lifted build is looked for: the box's side and some.
constexpr int SEARCH_REACH = 2 * CAPTURE_REACH + 3;

/// A block as the world holds it.
struct Block {
    glm::ivec3 at{0};
    int id = 0;
    int facing = 0;
};

/// The blocks moved so that their lowest corner is at the origin, in cell order.
std::vector<Block> Normalised(std::vector<Block> blocks)
{
    glm::ivec3 low(std::numeric_limits<int>::max());
    for (const Block& b : blocks) {
        low = glm::min(low, b.at);
    }
    for (Block& b : blocks) {
        b.at -= low;
    }
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return std::tie(a.at.x, a.at.y, a.at.z) < std::tie(b.at.x, b.at.y, b.at.z);
    });
    return blocks;
}

/// A quarter turn about the vertical axis takes a step along x to one along -z, and one along z
/// to one along x.
glm::ivec3 Turned(glm::ivec3 d, int turns)
{
    for (int i = 0; i < turns; ++i) {
        d = {d.z, d.y, -d.x};
    }
    return d;
}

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
    /// A world of the first biome, or of the biome whose tile is named.
    void CreateWorld(const std::string& biome = {})
    {
        ASSERT_TRUE(game.CreateWorld({.biome = biome}));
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
    /// Every block from `low` to `high`, both included, with its facing.
    std::vector<Block> BlocksIn(glm::ivec3 low, glm::ivec3 high)
    {
        std::vector<Block> blocks;
        for (int x = low.x; x <= high.x; ++x) {
            for (int y = low.y; y <= high.y; ++y) {
                for (int z = low.z; z <= high.z; ++z) {
                    Block b{{x, y, z}};
                    std::istringstream(
                        game.Send(fmt::format("cell {} {} {}", x, y, z)).value_or("")) >>
                        b.id >> b.facing;
                    if (b.id != 0) {
                        blocks.push_back(b);
                    }
                }
            }
        }
        return blocks;
    }
    void ClaimRewardIfOffered()
    {
        game.Advance(1.0);
        if (game.IsShown("Claim")) {
            game.Click("Claim");
            game.ClickWhenShown("Collect");
            game.Advance(1.0);
        } else if (game.IsShown("Already rewarded for this one.")) {
            game.Click("Close");
            game.Advance(1.0);
        }
    }

    /// The first catalogue building, built at once around the player and turned once, so that
    /// its blocks with a facing point several ways; capturing opens once it stands. The player
    /// stays where they stand, now and for every build after it.
    void BuildTheFirstBlueprintTurnedOnce()
    {
        game.ClickWhenShown("Blueprints");
        game.ClickWhenShown(FIRST_BLUEPRINT);
        game.ClickWhenShown("Build");
        ASSERT_TRUE(game.WaitShown("Build now"));
        game.Click("Rotate");
        game.Coins(FIRST_BLUEPRINT_PRICE);
        game.Click("Teleport");
        game.Click("Build now");
        game.Advance(0.5);
        if (game.IsShown("Yes")) {
            game.Click("Yes"); // into a slope of the land
        }
        ClaimRewardIfOffered();
    }
    /// Captures the blocks around the player, `house`, as a blueprint of that name.
    void Capture(const std::vector<Block>& house, const std::string& name)
    {
        game.ClickWhenShown("Blueprints");
        game.ClickWhenShown("Capture");
        ASSERT_TRUE(game.WaitShown(fmt::format("{} blocks", house.size())))
            << "the box holds the blocks around the player";
        game.Advance(1.0);
        game.Click("Snapshot");
        game.Retype("Name your blueprint", name);
        game.Advance(1.0);
        game.Screenshot("captured-house");
        game.Click("Save");
        ASSERT_TRUE(game.WaitShown("Blueprints")) << "the world's HUD is back";
    }
    /// Builds a blueprint of the collection at once, for coins given for it, turned and lifted
    /// over the player; `built` is every block around its middle that the build wrote or
    /// changed.
    void BuildOwnBlueprint(const std::string& name, int turns, int lift, int price,
                           std::vector<Block>& built)
    {
        const glm::ivec3 feet = game.PlayerCell();
        const glm::ivec3 middle = feet + glm::ivec3(0, lift, 0);
        const glm::ivec3 low = middle - glm::ivec3(SEARCH_REACH);
        const glm::ivec3 high = middle + glm::ivec3(SEARCH_REACH);
        game.Click("Blueprints");
        game.ClickWhenShown("Collection");
        game.ClickWhenShown(name);
        game.ClickWhenShown("Build");
        ASSERT_TRUE(game.WaitShown("Build now"));
        for (int i = 0; i < turns; ++i) {
            game.Click("Rotate");
        }
        for (int i = 0; i < lift; ++i) {
            game.Click("MoveUp");
        }
        std::map<std::tuple<int, int, int>, Block> before;
        for (const Block& b : BlocksIn(low, high)) {
            before[{b.at.x, b.at.y, b.at.z}] = b;
        }
        if (turns == QUARTER_TURNS - 1) {
            game.Advance(0.5);
            game.Screenshot("captured-house-four-turns"); // the last ghost over the three built
        }
        game.Coins(price);
        game.Click("Build now");
        // A blueprint of the player's own says so, and offers nothing to claim.
        ASSERT_TRUE(game.WaitShown("Your own blueprints earn no reward."));
        EXPECT_FALSE(game.IsShown("Claim"));
        EXPECT_FALSE(game.IsShown("Watch an ad for"));
        if (turns == 0) {
            game.Advance(1.0);
            game.Screenshot("own-blueprint-complete");
        }
        game.Click("Close");
        game.Advance(1.0);
        ASSERT_TRUE(game.WaitShown("Blueprints")) << game.Output();
        ASSERT_EQ(game.PlayerCell(), feet) << "the player was not moved";
        built.clear();
        for (const Block& b : BlocksIn(low, high)) {
            const auto was = before.find({b.at.x, b.at.y, b.at.z});
            if (was == before.end() || was->second.id != b.id || was->second.facing != b.facing) {
                built.push_back(b);
            }
        }
    }

    TempFolder home{"journey-home"};
    std::string savedHome;
    GameDriver game{PALOMIR_GAME_BINARY, {"--developer"}};
};

TEST_F(BlueprintToolsJourney, TheAreaEditorClearsTheGroundAndUndoPutsItBack)
{
    CreateWorld();
    const glm::ivec3 ground = game.PlayerCell() - glm::ivec3(0, 1, 0);
    const int before = game.BlockAt(ground);
    ASSERT_GT(before, 0) << "the player stands on the ground";

    OpenTool("Area editor");
    ASSERT_TRUE(game.WaitShown("Clear the box"));
    game.Screenshot("area-editor");
    game.Click("Clear the box");
    game.Frames(2);
    EXPECT_EQ(game.BlockAt(ground), 0) << "the box is emptied in the world";
    EXPECT_TRUE(game.IsShown("1 step to undo"));
    game.Click("Undo");
    game.Frames(2);
    EXPECT_EQ(game.BlockAt(ground), before);

    // The palette starts on its first block; a fill writes it into the air above too.
    const glm::ivec3 air = ground + glm::ivec3(0, 3, 0);
    ASSERT_EQ(game.BlockAt(air), 0);
    game.Click("Fill the box");
    game.Frames(2);
    EXPECT_EQ(game.BlockAt(air), FIRST_PALETTE_BLOCK);
    EXPECT_EQ(game.BlockAt(ground), FIRST_PALETTE_BLOCK) << "replacing what was there";
    game.Screenshot("area-editor-filled");
    game.Click("Undo");
    game.Frames(2);
    EXPECT_EQ(game.BlockAt(air), 0);
    EXPECT_EQ(game.BlockAt(ground), before);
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
    const glm::ivec3 feet = game.PlayerCell();
    game.ClickWhenShown("Blueprints");
    game.ClickWhenShown("Collection");
    game.ClickWhenShown("Import a file");
    game.ClickWhenShown("Statue.txt");
    ASSERT_TRUE(game.WaitShown("Statue")) << "listed in the collection";
    game.Advance(1.0);
    game.Screenshot("model-import-collection");
    game.Click("Build");
    ASSERT_TRUE(game.WaitShown("Build now"));
    game.Coins(STATUE_PRICE);
    game.Click("Teleport");
    game.Click("Build now");
    game.Advance(1.0);
    // Model voxels (0, 0, 0) and (2, 1, 1), its third axis standing up, from the feet.
    EXPECT_EQ(game.BlockAt(feet), UNMAPPED_BLOCK);
    EXPECT_EQ(game.BlockAt(feet + glm::ivec3(2, 1, 1)), UNMAPPED_BLOCK);
    EXPECT_EQ(game.BlockAt(feet + glm::ivec3(1, 0, 0)), 0);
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
    game.Coins(FIRST_BLUEPRINT_PRICE);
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
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    game.ClickWhenShown("Blueprints");
    game.ClickWhenShown("My blueprints");
    EXPECT_TRUE(game.WaitShown("Hill house")) << game.Output();
    game.Advance(1.0);
    game.Screenshot("blueprint-picker-mine");
}

TEST_F(BlueprintToolsJourney, ACapturedHouseBuildsTheSameInEachOfTheFourTurnsFacingsIncluded)
{
    // Flat land, with no hill or tree in the air where the turned copies go.
    CreateWorld("Flat");
    ASSERT_NO_FATAL_FAILURE(BuildTheFirstBlueprintTurnedOnce());
    const glm::ivec3 feet = game.PlayerCell();
    std::vector<Block> house =
        BlocksIn(feet - glm::ivec3(CAPTURE_REACH), feet + glm::ivec3(CAPTURE_REACH));
    std::erase_if(house, [](const Block& b) { return b.id > MAX_BLOCK_ID; });
    ASSERT_FALSE(house.empty());
    // Which blocks turn is the palette's to say.
    const BlockPallete& palette = *ShippedPalette();
    const auto turnsWithTheBuilding = [&](const Block& b) {
        return palette.GetBlockSafe(b.id).isDirectional;
    };
    ASSERT_TRUE(std::any_of(house.begin(), house.end(), [](const Block& b) {
        return b.facing != 0;
    })) << "some blocks face a way of their own";
    // Each of them faces the first way in one of the four turns below, where a block that
    // does not turn must face it too.
    ASSERT_TRUE(std::any_of(house.begin(), house.end(), turnsWithTheBuilding))
        << "some blocks turn with the building";
    ASSERT_NO_FATAL_FAILURE(Capture(house, "Turning house"));

    for (int turns = 0; turns < QUARTER_TURNS; ++turns) {
        SCOPED_TRACE(fmt::format("{} quarter turns", turns));
        const int lift = FIRST_LIFT + turns * LIFT_A_TURN;
        const int price = static_cast<int>(house.size()) * INSTANT_PRICE_A_BLOCK;
        std::vector<Block> built;
        ASSERT_NO_FATAL_FAILURE(BuildOwnBlueprint("Turning house", turns, lift, price, built));

        std::vector<Block> expected;
        expected.reserve(house.size());
        for (const Block& b : house) {
            // A block without a facing of its own is written facing the first way, however
            // the building is turned.
            const int facing = turnsWithTheBuilding(b) ? (b.facing + turns) % QUARTER_TURNS : 0;
            expected.push_back({Turned(b.at - feet, turns), b.id, facing});
        }
        built = Normalised(built);
        expected = Normalised(expected);
        ASSERT_EQ(built.size(), expected.size()) << "every block of the house, and no other";
        for (size_t i = 0; i < built.size(); ++i) {
            const Block& got = built[i];
            const Block& want = expected[i];
            EXPECT_EQ(got.at, want.at) << "block " << i;
            EXPECT_EQ(got.id, want.id)
                << "block " << i << " at " << got.at.x << " " << got.at.y << " " << got.at.z;
            EXPECT_EQ(got.facing, want.facing) << "block " << i << " of id " << got.id;
        }
    }
}

} // namespace
} // namespace palomir
