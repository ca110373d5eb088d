/*
 * Flattens the palette into two arrays indexed by block id: a full entry for drawing a block and a
 * small record for testing it as a neighbour. The constructor does all the work, and lookups
 * afterwards are plain indexing.
 */
#include "voxel/mesh/MeshBlockTable.h"

#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/VoxelMeshData.h"

namespace palomir {
namespace {

constexpr size_t SNOW_TILE_COUNT = 6;

uint16_t IdOf(const BlockType* type)
{
    // A missing type gives 0, the same as air, so callers must rule out 0 before comparing.
    return type != nullptr ? type->blockId : 0;
}

} // namespace

MeshBlockTable::MeshBlockTable(const BlockPallete& palette)
    : opaqueAtlasSize(palette.opaqueAtlasSizeInBlocks),
      transparentAtlasSize(palette.transparentAtlasSizeInBlocks),
      snowBlockId(IdOf(palette.snowBlock)), snowPlateId(IdOf(palette.snowPlate)),
      snowStackedId(IdOf(palette.stackedSnow)), meltingSnowId(IdOf(palette.meltingSnow)),
      entries(Cell::ID_COUNT), neighbours(Cell::ID_COUNT)
{
    for (int id = 0; id < Cell::ID_COUNT; ++id) {
        // Free objects read as air everywhere in the engine.
        const BlockType& type = palette.GetBlockSafe(id > Cell::MAX_BLOCK_ID ? 0 : id);
        Entry& e = entries[static_cast<size_t>(id)];
        // The resolved type's id, not `id`: ids that resolve to one type count as the same block
        // in face culling.
        e.blockId = type.blockId;
        e.material = MaterialBits(type.materialType);
        e.opaque = type.IsOpaque();
        e.isNonCube = type.isNonCube;
        e.isFence = type.isFence;
        e.isRequireMatch = type.isRequireMatch;
        e.isTransparent = type.isTransparent;
        e.lightLevel = type.lightLevelx;
        e.mesh = type.MeshData();
        e.facingMap = type.facingMap.get();
        e.faceTextures = type.faceTextures;
        // Fewer than six tiles count as none, which keeps the copy below inside the list; extra
        // tiles are ignored.
        e.hasBelowSnow = type.belowSnowTextures.size() >= SNOW_TILE_COUNT;
        Neighbour& n = neighbours[static_cast<size_t>(id)];
        n.blockId = e.blockId;
        n.hides = e.opaque && !e.isNonCube;
        n.darkens = n.hides && e.lightLevel <= 0;
        if (e.hasBelowSnow) {
            for (size_t k = 0; k < SNOW_TILE_COUNT; ++k) {
                e.belowSnowTextures[k] = type.belowSnowTextures[k];
            }
        }
    }
}

} // namespace palomir
