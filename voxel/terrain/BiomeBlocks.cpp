/*
 * Copies the block ids that world generation needs out of the palette, so the result stays usable
 * without it. Terrain blocks come from the palette's role pointers, the others from a search by
 * name; either way a missing block ends as 0.
 */
#include "voxel/terrain/BiomeBlocks.h"

#include "platform/Log.h"
#include "voxel/palette/BlockPallete.h"

namespace palomir {
namespace {

// A role the palette leaves null becomes 0, without the warning that a failed name search logs.
uint16_t IdOf(const BlockType* type)
{
    return type != nullptr ? type->blockId : 0;
}

// A missing name does not stop loading: the warning tells which block it was, and 0 stands for it
// from then on.
uint16_t Named(const BlockPallete& palette, const char* name)
{
    const BlockType* type = palette.Find(name);
    if (type == nullptr) {
        Log::Warning("Biomes: the palette has no block named \"{}\"", name);
        return 0;
    }
    return type->blockId;
}

} // namespace

BiomeBlocks BiomeBlocks::FromPalette(const BlockPallete& palette)
{
    BiomeBlocks b;
    TerrainBlocks& t = b.terrain;
    t.bedrock = IdOf(palette.bedrock);
    t.dirt = IdOf(palette.dirt);
    t.grass = IdOf(palette.grass);
    t.stone = IdOf(palette.stone);
    t.sand = IdOf(palette.sand);
    t.grassBlade = IdOf(palette.grassBlade);
    t.flora = IdOf(palette.flora);
    t.water = IdOf(palette.water);
    t.snowBlock = IdOf(palette.snowBlock);
    t.snowPlate = IdOf(palette.snowPlate);
    t.stackedSnow = IdOf(palette.stackedSnow);
    t.meltingSnow = IdOf(palette.meltingSnow);
    t.iceBlock = IdOf(palette.iceBlock);
    // These strings have to match the palette's block names: a block renamed there is no longer
    // found and its id falls to 0.
    b.cactus = Named(palette, "Cactus");
    b.marsRock = Named(palette, "Mars Rock");
    b.scorchedRock = Named(palette, "Scorched Rock");
    b.marsCrag = Named(palette, "Mars Crag");
    b.lava = Named(palette, "Lava");
    b.oakLog = Named(palette, "Oak Log");
    b.birchLog = Named(palette, "Birch Log");
    b.pineLog = Named(palette, "Pine Log");
    b.cherryLog = Named(palette, "Cherry Log");
    b.oakLeaves = Named(palette, "Oak Leaves");
    b.birchLeaves = Named(palette, "Birch Leaves");
    b.pineNeedles = Named(palette, "Pine Needles");
    b.cherryBlossom = Named(palette, "Cherry Blossom");
    b.autumnLeaves = Named(palette, "Autumn Leaves");
    b.goldenLeaves = Named(palette, "Golden Leaves");
    b.appleLeaves = Named(palette, "Apple Leaves");
    return b;
}

} // namespace palomir
