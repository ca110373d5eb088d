// The game's own palette, as the build bakes it: the rules that the world, the mesher and the
// inventory rely on, checked over every block.
#include "platform/Image.h"
#include "tests/support/ShippedContent.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/ContentError.h"
#include "voxel/palette/VoxelMeshData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <set>

namespace palomir {
namespace {

const BlockPallete& GamePalette()
{
    return *ShippedPalette();
}

// Collects the types in id order, air included. GetUnsafeBlock gives null for an id without a
// block, so Count() bounds the ids and need not equal the number of types.
std::vector<const BlockType*> AllTypes()
{
    std::vector<const BlockType*> types;
    for (int id = 0; id < GamePalette().Count(); ++id) {
        if (const BlockType* type = GamePalette().GetUnsafeBlock(id))
            types.push_back(type);
    }
    return types;
}

// Air has a type of its own at id 0, with a hitbox like other blocks. The tests below often skip
// id 0, so its properties are pinned here.
TEST(GamePalette, AirIsOpenCutoutWithOneWholeBox)
{
    const BlockType& air = GamePalette()[0];
    EXPECT_EQ(air.materialType, MaterialType::Cutout);
    EXPECT_EQ(air.lightLevelx, 0);
    EXPECT_TRUE(air.canBeWalkThrough);
    ASSERT_EQ(air.HitboxInfos().size(), 1u);
    EXPECT_TRUE(air.HitboxInfos()[0].isWholeBlock);
    EXPECT_FALSE(air.IsListingInInventory());
}

TEST(GamePalette, TerrainIdsAreWhereTheGeneratorsWriteThem)
{
    const BlockPallete& palette = GamePalette();
    EXPECT_EQ(palette.bedrock->blockId, 1);
    // The generators write grass + 1 to + 3 and sand + 1 and + 2, and ids modulo 256.
    for (int shade = 1; shade <= 3; ++shade)
        EXPECT_NE(palette.GetUnsafeBlock(palette.grass->blockId + shade), nullptr) << shade;
    for (int shade = 1; shade <= 2; ++shade)
        EXPECT_NE(palette.GetUnsafeBlock(palette.sand->blockId + shade), nullptr) << shade;
    // An id that does not fit in a byte would turn into another block when the generators write
    // it: 300 would come out as 44. The named blocks below are held to the same limit.
    for (const BlockType* role :
         {palette.bedrock, palette.dirt, palette.grass, palette.stone, palette.sand,
          palette.grassBlade, palette.flora, palette.water, palette.snowBlock, palette.snowPlate,
          palette.stackedSnow, palette.meltingSnow, palette.iceBlock}) {
        EXPECT_LE(role->blockId, BlockPallete::MAX_CLASSIC_BLOCK_ID) << role->blockName;
    }
    for (const char* name : {"Cactus", "Mars Rock", "Scorched Rock", "Mars Crag", "Lava"})
        EXPECT_LE(palette.Find(name)->blockId, BlockPallete::MAX_CLASSIC_BLOCK_ID) << name;
    EXPECT_EQ(palette.Find("Lava")->materialType, MaterialType::Lava);
}

TEST(GamePalette, GrassTypesShowSnowySidesUnderSnow)
{
    // Shade 0 is the grass block itself, and 1 to 3 are the ids after it that the generators also
    // write. Six textures are enough for one on each face of a block.
    for (int shade = 0; shade <= 3; ++shade) {
        const BlockType& grass = GamePalette()[GamePalette().grass->blockId + shade];
        EXPECT_GE(grass.belowSnowTextures.size(), 6u) << grass.blockName;
    }
}

// Ties light and mesh data to the kind of block. A positive lightLevelx marks a light source and
// is exempt from both light rules; zero or less is judged by how much light the block should hold
// back.
TEST(GamePalette, EveryBlockCanBeHitAndLightsByItsKind)
{
    for (const BlockType* type : AllTypes()) {
        const std::string& name = type->blockName;
        EXPECT_FALSE(type->HitboxInfos().empty()) << name << " could never be broken";
        if (type->blockId == 0)
            continue;
        ASSERT_NE(type->meshData, nullptr) << name;
        for (const FaceMeshData& face : type->meshData->faces) {
            // Ambient occlusion is worked out for a quad's four corners, so a face that asks for
            // it must have exactly four vertices.
            if (face.isApplyAmbientOcclusion)
                EXPECT_EQ(face.vertData.size(), 4u) << name;
        }
        const bool opaqueCube = type->IsOpaque() && !type->isNonCube;
        // The bound is strict: -16 fails and -17 passes.
        if (opaqueCube && type->lightLevelx <= 0)
            EXPECT_LT(type->lightLevelx, -16) << name << " lets light into solid ground";
        // Glass, liquids and non-cube blocks one can walk through may only have 0 or -1 here.
        // Other kinds, such as a solid block that is not a cube, are held to neither light rule.
        const bool seeThrough = type->materialType == MaterialType::TransparentGlass ||
                                type->materialType == MaterialType::Liquid ||
                                (type->canBeWalkThrough && type->isNonCube);
        if (seeThrough && type->lightLevelx <= 0)
            EXPECT_GE(type->lightLevelx, -1) << name << " should let light through";
    }
    // The two lamp states are separate blocks: the unlit one must take at least one level of light
    // away, and the lit one must give some.
    EXPECT_LE(GamePalette().Find("Lamp")->lightLevelx, -1);
    EXPECT_GT(GamePalette().Find("Lit Lamp")->lightLevelx, 0);
}

TEST(GamePalette, OffersTwoHundredBlocksEachWithItsOwnIconInEveryBlockGroup)
{
    std::set<int> icons;
    std::set<std::string> names;
    int listed = 0;
    int32_t groups = 0;
    for (const BlockType* type : AllTypes()) {
        if (type->blockId == 0)
            continue;
        // Icons and names must be unique over the whole palette, including blocks the inventory
        // does not list. insert().second is false when the value was there before, which exposes
        // the second user of an icon.
        EXPECT_GE(type->Icon(), 0) << type->blockName << " has no icon";
        EXPECT_TRUE(icons.insert(type->Icon()).second) << type->blockName << " shares an icon";
        EXPECT_TRUE(names.insert(type->blockName).second);
        if (type->IsListingInInventory() && type->Group() != BlockGroup::None) {
            ++listed;
            // Groups are bit flags, so OR-ing them leaves one mask of the groups that have at
            // least one listed block. The loop below tests that mask group by group.
            groups |= static_cast<int32_t>(type->Group());
        }
    }
    EXPECT_GE(listed, 200);
    for (BlockGroup group :
         {BlockGroup::Base1, BlockGroup::Base2, BlockGroup::Special, BlockGroup::Animal1,
          BlockGroup::Plant, BlockGroup::Rare1, BlockGroup::Furniture, BlockGroup::Animal2,
          BlockGroup::Light, BlockGroup::Logic, BlockGroup::Color, BlockGroup::Glass,
          BlockGroup::Sound, BlockGroup::Furniture2}) {
        EXPECT_TRUE(HasGroup(static_cast<BlockGroup>(groups), group))
            << "nothing listed in group " << static_cast<int32_t>(group);
    }
}

// Gathers the behaviour names that blocks refer to and compares them with the names written out
// here. A behaviour whose last block is removed or renamed shows up by name; an extra behaviour in
// the palette does not fail the test.
TEST(GamePalette, EveryBehaviourTheBlockLogicNamesHasABlock)
{
    std::set<std::string> behaviours;
    for (const BlockType* type : AllTypes()) {
        // A block can name a function, an init function and a visual. They share one set, so the
        // check does not tell which of the three fields used a name.
        for (const std::string* name :
             {&type->functionName, &type->initFunctionName, &type->visualName}) {
            if (!name->empty())
                behaviours.insert(*name);
        }
    }
    for (const char* name : {"ButtonBlock",
                             "SignalPassBlock",
                             "OneWaySignalPass",
                             "BlockSwapFunction",
                             "DoorFunction",
                             "InteractRedirector",
                             "SlideBlock",
                             "ForceMoveBlock",
                             "ForceStopBlock",
                             "PreventJump",
                             "BackToSpawnPoint",
                             "OpenHintBlock",
                             "CommonDataBinder",
                             "SignFunction",
                             "HintFunction",
                             "Checkpoint",
                             "ResetCheckpoint",
                             "BackToCheckpoint",
                             "Giftbox",
                             "SoundBlock",
                             "TimerMilestone",
                             "KeywordDefinition",
                             "ProgressMilestoneFunction",
                             "SignVisual",
                             "GiftboxVisual",
                             "FishTankVisual",
                             "AnyVisual"}) {
        EXPECT_TRUE(behaviours.contains(name)) << name;
    }
    // Blocks that only the authoring key can fill are for developers.
    for (const BlockType* type : AllTypes()) {
        // Passes over blocks that have no init function, unless they use HintFunction. What
        // remains must be marked for developers and stay out of the inventory groups.
        if (type->initFunctionName.empty() && type->functionName != "HintFunction")
            continue;
        EXPECT_TRUE(type->isDevOnly) << type->blockName;
        EXPECT_EQ(type->Group(), BlockGroup::None) << type->blockName;
    }
}

TEST(GamePalette, BlocksThatActWhenSteppedOnCanBeStoodOn)
{
    // A character's feet cell is the one half a block below it, so a floor behaviour only
    // fires when the block's top is the top of its cell.
    const std::set<std::string> stepped = {"SlideBlock",  "ForceMoveBlock",   "ForceStopBlock",
                                           "PreventJump", "BackToSpawnPoint", "OpenHintBlock",
                                           "Checkpoint",  "BackToCheckpoint", "TimerMilestone"};
    int floors = 0;
    for (const BlockType* type : AllTypes()) {
        if (!stepped.contains(type->functionName))
            continue;
        ++floors;
        EXPECT_FALSE(type->canBeWalkThrough) << type->blockName;
        // Takes the highest top among the hitboxes. A box centred at 0.5 with half size 0.5
        // reaches 1.0 and passes; a half-height box centred at 0.25 reaches 0.5, and the feet cell
        // would be the block's own rather than the one below.
        float top = 0.0f;
        for (const HitboxInfo& box : type->HitboxInfos())
            top = std::max(top, box.center.y + box.halfSize.y);
        EXPECT_FLOAT_EQ(top, 1.0f) << type->blockName;
    }
    // Nine behaviours are named above. The minimum keeps the test from passing with nothing
    // checked if the function names in the palette change.
    EXPECT_GE(floors, 9);
}

TEST(GamePalette, WiresCycleThroughTheirDelaysAndDoorsRewriteBothHalves)
{
    const BlockPallete& palette = GamePalette();
    std::vector<int> delays;
    int id = palette.Find("Wire")->blockId;
    // Each step reads the delay of the current wire, then follows nextBlock. Four steps must read
    // 0, 1, 2 and 3 and end on the first wire again; a wrong link gives a wrong delay or a wrong
    // last id.
    for (int step = 0; step < 4; ++step) {
        // The parsed document is a temporary, so the settings are copied out of it; a reference
        // would dangle after this statement.
        const auto settings = nlohmann::json::parse(palette[id].behaviourSettings)["function"];
        delays.push_back(settings["delayTick"].get<int>());
        id = settings["nextBlock"].get<int>();
        EXPECT_EQ(palette[id].functionName, "SignalPassBlock");
    }
    EXPECT_EQ(id, palette.Find("Wire")->blockId) << "the cycle returns to the first wire";
    EXPECT_EQ(delays, (std::vector<int>{0, 1, 2, 3}));

    for (const BlockType* type : AllTypes()) {
        if (type->functionName == "DoorFunction") {
            // Each update is an array of x, y and z offsets followed by the block id to write
            // there. The door must rewrite its own cell and the one above, or its halves would
            // fall out of step, and each id written must exist in the palette.
            const auto updates =
                nlohmann::json::parse(type->behaviourSettings)["function"]["updateBlocks"];
            std::set<std::vector<int>> offsets;
            for (const auto& update : updates) {
                offsets.insert({update[0].get<int>(), update[1].get<int>(), update[2].get<int>()});
                EXPECT_NE(palette.GetUnsafeBlock(update[3].get<int>()), nullptr);
            }
            EXPECT_TRUE(offsets.contains({0, 0, 0})) << type->blockName;
            EXPECT_TRUE(offsets.contains({0, 1, 0})) << type->blockName;
        }
        if (type->functionName == "InteractRedirector") {
            const auto offsets =
                nlohmann::json::parse(type->behaviourSettings)["function"]["offsets"];
            // The first offset leads one cell down, so using the upper block reaches the block
            // beneath it.
            EXPECT_EQ(offsets[0], nlohmann::json::array({0, -1, 0})) << type->blockName;
        }
    }
    // Pins this id by number, so a change that shifts the ids of later blocks is noticed.
    EXPECT_EQ(palette[322].blockName, "Screen");
}

// Loads an atlas from the baked output, not from its sources, so the tests see what the build
// produced. Binary mode keeps the bytes unchanged on platforms that translate line ends. A picture
// that cannot be decoded throws, which fails the running test with the file's name.
Image BakedPicture(const std::string& file)
{
    std::ifstream in(std::string(PALOMIR_BAKED_DIR) + "/textures/" + file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = Image::Decode(bytes);
    if (!image)
        throw std::runtime_error(file + " is not a picture");
    return *image;
}

// Chunk materials pick their atlas by mesh layer: glass and liquids read the see-through atlas,
// everything else the opaque one. A block whose tiles sit in the other atlas shows foreign tiles.
TEST(GamePalette, OnlyGlassAndLiquidsTakeTilesFromTheSeeThroughAtlas)
{
    for (const BlockType* type : AllTypes()) {
        if (type->blockId == 0) {
            continue;
        }
        // Cutout blocks and lava fall on the opaque side, although one can see past a cutout. The
        // comparison works both ways: a clear block with opaque tiles fails, and so does an opaque
        // block with clear ones.
        const bool clearLayer = type->materialType == MaterialType::TransparentGlass ||
                                type->materialType == MaterialType::Liquid;
        EXPECT_EQ(type->isTransparent, clearLayer) << type->blockName;
    }
}

TEST(GamePalette, EveryAtlasCellRepeatsItsOwnTileSoMipmapsNeverBleed)
{
    // A cell of 32 pixels holds its 16-pixel tile framed by the tile's own wrap-around, so the
    // cell repeats every 16 pixels: any mip level up to a pixel a tile averages one tile only.
    constexpr int CELL = 32;
    constexpr int TILE = 16;
    for (const auto& [file, size] :
         {std::pair{"blocks_opaque.png", GamePalette().opaqueAtlasSizeInBlocks},
          std::pair{"blocks_transparent.png", GamePalette().transparentAtlasSizeInBlocks}}) {
        const Image atlas = BakedPicture(file);
        // The atlas must consist of whole cells and match the size the palette states. This also
        // keeps the twin pixels below inside the picture.
        ASSERT_EQ(atlas.width, size * CELL) << file;
        ASSERT_EQ(atlas.height, size * CELL) << file;
        int mismatches = 0;
        for (int y = 0; y < atlas.height; ++y) {
            for (int x = 0; x < atlas.width; ++x) {
                const int inCellX = x % CELL;
                const int inCellY = y % CELL;
                // The twin lies half a cell away, wrapping within the same cell. Pixel 40 is at 8
                // in its cell, so its twin is 32 + 24 = 56; from 56 the sum wraps to 8 and leads
                // back to 40.
                const int twinX = x - inCellX + (inCellX + TILE) % CELL;
                const int twinY = y - inCellY + (inCellY + TILE) % CELL;
                // Compares all four bytes of a pixel, alpha included, along each axis on its own.
                // Differences are counted rather than reported pixel by pixel, so a bad atlas
                // gives a single failure.
                mismatches += std::memcmp(atlas.At(x, y), atlas.At(twinX, y), 4) != 0;
                mismatches += std::memcmp(atlas.At(x, y), atlas.At(x, twinY), 4) != 0;
            }
        }
        EXPECT_EQ(mismatches, 0) << file;
    }
}

// A faulty index must be refused with a ContentError that carries the dotted path of the offending
// field, so that the person editing the content can find it.
TEST(TileIndex, RefusesAnIndexThatDoesNotFitItsAtlas)
{
    // The cases break different rules: a missing atlas, an atlas of size zero, tile 4 in a 2 x 2
    // atlas whose cells run from 0 to 3, and an icon keyed by a name where a block id belongs.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"transparent": {"sizeInBlocks": 2, "tiles": {}}})", "opaque"},
        {R"({"opaque": {"sizeInBlocks": 0, "tiles": {}}, "transparent": {"sizeInBlocks": 2, "tiles": {}}})",
         "opaque.sizeInBlocks"},
        {R"({"opaque": {"sizeInBlocks": 2, "tiles": {"stone": 4}}, "transparent": {"sizeInBlocks": 2, "tiles": {}}})",
         "opaque.tiles.stone"},
        {R"({"opaque": {"sizeInBlocks": 2, "tiles": {}}, "transparent": {"sizeInBlocks": 2, "tiles": {}},
            "icons": {"cells": {"stone": 1}}})",
         "icons.cells.stone"},
    };
    for (const auto& c : cases) {
        try {
            TileIndex::Parse("blocks.json", c.text);
            // Reached only when Parse accepts the faulty text. An exception of another type passes
            // the handler below and fails the test as well.
            ADD_FAILURE() << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Field(), c.field) << error.what();
        }
    }
    // Uses the limits of the range: tile 3 is the last cell of a 2 x 2 atlas, and tile 0 the only
    // cell of a 1 x 1 atlas.
    const TileIndex good =
        TileIndex::Parse("blocks.json", R"({"opaque": {"sizeInBlocks": 2, "tiles": {"stone": 3}},
                           "transparent": {"sizeInBlocks": 1, "tiles": {"glass": 0}},
                           "icons": {"cells": {"2": 5}}})");
    EXPECT_EQ(good.Tile("stone", false), 3);
    // The flag selects the atlas. A tile that exists only in the other one gives no result instead
    // of falling back to it.
    EXPECT_EQ(good.Tile("stone", true), std::nullopt);
    EXPECT_EQ(good.Tile("glass", true), 0);
    EXPECT_EQ(good.icons.at(2), 5);
}

} // namespace
} // namespace palomir
