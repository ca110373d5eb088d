/*
 * Loads the block palette from the asset and baked folders, and derives the biome catalogue from
 * that palette.
 */
#include "tests/support/ShippedContent.h"

#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"

namespace palomir {

std::shared_ptr<const BlockPallete> ShippedPalette()
{
    // A local static is initialised once, even when threads make the first call together.
    static const auto palette = std::make_shared<const BlockPallete>(
        BlockPalleteLoader::LoadFolder(BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
                                       BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR)));
    return palette;
}

std::shared_ptr<const BiomeCatalogue> ShippedBiomes()
{
    // Asks for the palette itself, so callers need no set order.
    static const auto biomes =
        std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*ShippedPalette()));
    return biomes;
}

} // namespace palomir
