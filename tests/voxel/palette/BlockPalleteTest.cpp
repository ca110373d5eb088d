/*
 * Loads a small palette from JSON text and checks the blocks, the lookups and the tables made from
 * it, then feeds the loader faulty content. SmallTiles supplies the texture numbers and LoadSmall
 * joins them with the text, so no files are needed. The faulty cases swap one entry of the same
 * text and expect an error that names the file and the field. Two settings are static and shared
 * by all palettes and block types, so the tests that change them set them back.
 */
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/ContentError.h"
#include "voxel/palette/VoxelMeshData.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TileIndex SmallTiles()
{
    TileIndex tiles;
    tiles.opaque.sizeInBlocks = 4;
    tiles.opaque.tiles = {{"stone", 0}, {"grass_top", 1}, {"grass_side", 2},
                          {"dirt", 3},  {"error", 4},     {"fence", 5}};
    // Opaque and transparent tiles are numbered separately: 1 is grass_top in one atlas and glass
    // in the other.
    tiles.transparent.sizeInBlocks = 2;
    tiles.transparent.tiles = {{"glass", 1}};
    tiles.icons = {{1, 7}};
    return tiles;
}

// Air, the error block, and one block for every other role the palette insists on.
constexpr const char* SMALL_PALETTE = R"({"blocks": [
  {"id": 0, "name": "Air", "kind": "air", "hitboxes": [{"from": [0, 0, 0], "to": [16, 16, 16]}]},
  {"id": 1, "name": "Stone", "kind": "cube", "textures": "stone",
   "role": "bedrock", "group": ["Base1", "Base2"]},
  {"id": 2, "name": "Grass", "kind": "cube", "role": "grass",
   "textures": {"all": "dirt", "side": "grass_side", "top": "grass_top"}},
  {"id": 3, "name": "Glass", "kind": "glass", "textures": "glass", "role": "water"},
  {"id": 4, "name": "Fence", "kind": "shaped", "shape": "fence", "textures": "fence",
   "role": "flora"},
  {"id": 5, "name": "Tuft", "kind": "plant", "textures": "grass_side", "role": "grassBlade"},
  {"id": 9, "name": "Error", "kind": "cube", "textures": "error", "role": "errorBlock"},
  {"id": 10, "name": "Dirt", "kind": "cube", "textures": "dirt", "role": "dirt"},
  {"id": 11, "name": "Rock", "kind": "cube", "textures": "stone", "role": "stone"},
  {"id": 12, "name": "Sand", "kind": "cube", "textures": "stone", "role": "sand"},
  {"id": 13, "name": "Snow", "kind": "cube", "textures": "stone", "role": "snowBlock"},
  {"id": 14, "name": "Snow Plate", "kind": "shaped", "shape": "snow1", "textures": "stone",
   "role": "snowPlate"},
  {"id": 15, "name": "Stacked Snow", "kind": "shaped", "shape": "snow4", "textures": "stone",
   "role": "stackedSnow"},
  {"id": 16, "name": "Melting Snow", "kind": "shaped", "shape": "snow2", "textures": "stone",
   "role": "meltingSnow"},
  {"id": 17, "name": "Ice", "kind": "cube", "textures": "stone", "role": "iceBlock",
   "devOnly": true, "group": "Base1", "maxStack": 5}
]})";

BlockPallete LoadSmall()
{
    return BlockPalleteLoader::Load({{"small.json", SMALL_PALETTE}}, SmallTiles());
}

TEST(BlockPallete, LoadsFieldsFromKindsTexturesAndGroups)
{
    const BlockPallete palette = LoadSmall();
    // Count is the highest id plus one, 17 + 1, and not the 15 entries: the gap at 6 to 8 is
    // included.
    ASSERT_EQ(palette.Count(), 18);

    const BlockType& grass = *palette.grass;
    EXPECT_EQ(grass.blockName, "Grass");
    // The order is four sides, top, bottom. "side" and "top" win over "all", which is left with
    // only the bottom: dirt, 3.
    EXPECT_EQ(grass.faceTextures, (std::array<int, 6>{2, 2, 2, 2, 1, 3}));
    EXPECT_TRUE(grass.IsOpaque());
    EXPECT_LT(grass.lightLevelx, -16);

    const BlockType& stone = palette[1];
    // A list of groups is joined into one set of flags.
    EXPECT_EQ(stone.Group(), BlockGroup::Base1 | BlockGroup::Base2);
    EXPECT_EQ(stone.Icon(), 7);
    // A role points at the palette's own block and not at a copy.
    EXPECT_EQ(palette.bedrock, &stone);

    const BlockType& glass = palette[3];
    EXPECT_TRUE(glass.isTransparent);
    EXPECT_EQ(glass.faceTextures[0], 1);
    EXPECT_FALSE(glass.IsOpaque());

    EXPECT_TRUE(palette[4].isFence);
    EXPECT_NE(palette[4].facingMap, nullptr);
    EXPECT_TRUE(palette[5].CanBeReplace());
    // The entry does ask for Base1, but devOnly overrules it.
    EXPECT_EQ(palette[17].Group(), BlockGroup::None); // developer-only
    EXPECT_EQ(palette.opaqueAtlasSizeInBlocks, 4);
    EXPECT_EQ(palette.transparentAtlasSizeInBlocks, 2);

    const BlockType& air = palette[0];
    EXPECT_FALSE(air.IsOpaque());
    EXPECT_FALSE(air.IsLiquid()); // a material of 0 would count as liquid
    EXPECT_EQ(air.lightLevelx, 0);
}

TEST(BlockPallete, GetBlockSafeFallsBackToErrorBlockOrHiddenAir)
{
    const BlockPallete palette = LoadSmall();
    // Blanks around a number are ignored, and parts that are empty or not a number are skipped
    // without an error.
    const std::vector<int> hidden = BlockPallete::ParseIdList(" 7, 300,x,,2047 ");
    EXPECT_EQ(hidden, (std::vector<int>{7, 300, 2047}));
    BlockPallete::SetHideWhenNotFound(hidden);

    const struct {
        int id;
        const char* expected;
    } cases[] = {
        {2, "Grass"}, {6, "Error"},    {7, "Air"},    {18, "Error"},
        {300, "Air"}, {1790, "Error"}, {2047, "Air"}, {-1, "Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(palette.GetBlockSafe(c.id).blockName, c.expected) << "id " << c.id;
    // This lookup has no fallback: the caller gets null for a gap as well as for an id past the
    // end.
    EXPECT_EQ(palette.GetUnsafeBlock(6), nullptr);
    EXPECT_EQ(palette.GetUnsafeBlock(18), nullptr);
    // Clears the shared list for later tests. The palette already loaded follows at once, so the
    // list is read at each lookup.
    BlockPallete::SetHideWhenNotFound({});
    EXPECT_EQ(palette.GetBlockSafe(7).blockName, "Error");
}

TEST(BlockPallete, BakedTablesCoverEveryIdAndTreatUnknownIdsAsOpen)
{
    const BlockPallete palette = LoadSmall();
    ASSERT_EQ(palette.LightLevels().size(), static_cast<size_t>(BlockPallete::MAX_IDS));
    ASSERT_EQ(palette.ColliderData().size(), static_cast<size_t>(BlockPallete::MAX_IDS));

    // A cube: light stops, it collides with one whole-cell box.
    EXPECT_EQ(palette.LightLevels()[1], -20);
    // A set bit marks an open block, so a full cube has none.
    EXPECT_FALSE(palette.CullingBlockList().test(1));
    EXPECT_TRUE(palette.HaveColliderHitboxBlocks().test(1));
    EXPECT_TRUE(palette.ColliderData()[1].Item1.isWholeBlock);
    EXPECT_FALSE(palette.ColliderData()[1].Item2.IsHaveValue());

    // Walk-through air and plants are open; a gap in the ids and ids past the end are empty.
    for (int id : {0, 5, 6, 18, 1000, 2047}) {
        // Air is the telling case: its entry lists a full hitbox, yet it must not end up with a
        // collider.
        EXPECT_TRUE(palette.CullingBlockList().test(id)) << id;
        EXPECT_FALSE(palette.HaveColliderHitboxBlocks().test(id)) << id;
        EXPECT_EQ(palette.ColliderData()[id], HitboxInfoPair{}) << id;
    }
    EXPECT_EQ(palette.LightLevels()[6], 0);
    EXPECT_EQ(palette.LightLevels()[2047], 0);
}

TEST(BlockType, HitboxesPreferANonEmptyOverride)
{
    const BlockPallete palette = LoadSmall();
    // A copy, so the overrides below leave the palette unchanged.
    BlockType type = palette[1];
    type.overrideHitboxInfo = std::vector<HitboxInfo>{};
    // An override that is present but empty counts as none, and the boxes of the mesh are used.
    EXPECT_EQ(type.HitboxInfos(), type.meshData->hitboxInfo);
    const HitboxInfo small{{0.5f, 0.25f, 0.5f}, {0.5f, 0.25f, 0.5f}, false};
    type.overrideHitboxInfo = std::vector<HitboxInfo>{small};
    EXPECT_EQ(type.HitboxInfos(), std::vector<HitboxInfo>{small});
}

TEST(BlockType, HalfStacksRoundUp)
{
    BlockType type;
    // The odd 5 gives 3 and not 2, and a stack of 1 stays 1 and never becomes 0.
    const std::pair<int, int> cases[] = {{200, 100}, {5, 3}, {1, 1}};
    BlockType::SetHalfStacks(true);
    for (const auto& [full, half] : cases) {
        type.maxStack = full;
        EXPECT_EQ(type.MaxStack(), half);
    }
    // The switch is static and would otherwise halve the stacks in every later test.
    BlockType::SetHalfStacks(false);
    EXPECT_EQ(type.MaxStack(), 1);
}

struct BadContent {
    // A label for failure messages only; the loader never sees it.
    const char* what;
    const char* entry;
    // The path the error must name. A missing role belongs to no single entry, so its path has no
    // index. A role taken twice is reported at the later entry: Dirt, at position 7 of the list,
    // after the changed one at 2.
    const char* field;
};

// Each entry replaces the grass block of the small palette.
const BadContent BAD_CONTENT[] = {
    {"unknown texture", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "lava"})",
     "blocks[2].textures"},
    {"opaque tile in the glass atlas",
     R"({"id": 2, "name": "Grass", "kind": "glass", "textures": "stone"})", "blocks[2].textures"},
    {"face left without texture",
     R"({"id": 2, "name": "Grass", "kind": "cube", "textures": {"side": "dirt"}})",
     "blocks[2].textures"},
    {"unknown face", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": {"sde": "dirt"}})",
     "blocks[2].textures.sde"},
    {"id taken", R"({"id": 1, "name": "Grass", "kind": "cube", "textures": "dirt"})",
     "blocks[2].id"},
    {"id too big", R"({"id": 1791, "name": "Grass", "kind": "cube", "textures": "dirt"})",
     "blocks[2].id"},
    {"name taken", R"({"id": 2, "name": "Stone", "kind": "cube", "textures": "dirt"})",
     "blocks[2].name"},
    {"unknown kind", R"({"id": 2, "name": "Grass", "kind": "cubee", "textures": "dirt"})",
     "blocks[2].kind"},
    {"unknown shape",
     R"({"id": 2, "name": "Grass", "kind": "cube", "shape": "sphere", "textures": "dirt"})",
     "blocks[2].shape"},
    {"unknown field", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "dirt", "x": 1})",
     "blocks[2].x"},
    {"wrong type", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "dirt",
     "light": "bright"})",
     "blocks[2].light"},
    {"unknown group", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "dirt",
     "group": ["Base1", "Toys"]})",
     "blocks[2].group"},
    {"bad box", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "dirt",
     "hitboxes": [{"from": [0, 8, 0], "to": [16, 4, 16]}]})",
     "blocks[2].hitboxes[0]"},
    {"binding without function", R"({"id": 2, "name": "Grass", "kind": "cube",
     "textures": "dirt", "initFunction": "Sign"})",
     "blocks[2].initFunction"},
    {"role missing", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "dirt"})", "role"},
    {"role taken", R"({"id": 2, "name": "Grass", "kind": "cube", "textures": "dirt",
     "role": "dirt"})",
     "blocks[7].role"},
};

TEST(BlockPalleteLoader, NamesTheFileAndFieldOfBadContent)
{
    const std::string original = SMALL_PALETTE;
    // The entry is found by its text, so the spacing of the grass and glass lines in the palette
    // matters to this search.
    const size_t start = original.find(R"({"id": 2,)");
    const size_t end = original.find("\n  {\"id\": 3");
    ASSERT_NE(start, std::string::npos);
    for (const BadContent& bad : BAD_CONTENT) {
        std::string text = original;
        // end is the line break before the next entry and the character before it is the comma,
        // which has to stay for the text to remain valid JSON.
        text.replace(start, end - 1 - start, bad.entry);
        try {
            // None of these entries keeps the grass role, so faults inside an entry must be
            // reported before the check for missing roles.
            BlockPalleteLoader::Load({{"broken.json", text}}, SmallTiles());
            // Reached only if nothing was thrown. The try block is used instead of EXPECT_THROW
            // because the error's file and field are checked too.
            ADD_FAILURE() << bad.what << ": loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), "broken.json") << bad.what;
            EXPECT_EQ(error.Field(), bad.field) << bad.what << ": " << error.what();
        }
    }
}

TEST(BlockPalleteLoader, RefusesFilesThatAreNotBlockLists)
{
    // Broken JSON, valid JSON that is no object, and an object whose blocks are no list. All must
    // end in the same error type.
    for (const char* text : {"{", "[]", R"({"blocks": 3})"}) {
        EXPECT_THROW(BlockPalleteLoader::Load({{"x.json", text}}, SmallTiles()), ContentError)
            << text;
    }
    // A missing folder must also surface as ContentError, so callers have one type to catch.
    EXPECT_THROW(BlockPalleteLoader::LoadFolder("/nonexistent", "/nonexistent/index.json"),
                 ContentError);
}

} // namespace
} // namespace palomir
