// What the mesh job needs of every block id, resolved once from the palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "voxel/cell/CellWord.h"

namespace palomir {

class BlockPallete;
struct FacingMap;
struct VoxelMeshData;

/// Every id's palette answer (hidden ids as air, unknown ids as the error block), flattened
/// for the mesh job. Built on the main thread; read-only after, so jobs share it.
class MeshBlockTable {
public:
    struct Entry {
        /// The resolved type's id: 0 draws nothing.
        uint16_t blockId = 0;
        int32_t material = 0;
        bool opaque = false;
        bool isNonCube = false;
        bool isFence = false;
        bool isRequireMatch = false;
        bool isTransparent = false;
        int lightLevel = 0;
        bool hasBelowSnow = false;
        const VoxelMeshData* mesh = nullptr;
        const FacingMap* facingMap = nullptr;
        std::array<int, 6> faceTextures{};
        std::array<int, 6> belowSnowTextures{};
    };

    /// What a neighbour's culling and occlusion tests need, packed small so that the tests of
    /// every face stay in cache.
    struct Neighbour {
        uint16_t blockId = 0;
        /// The cell hides a face (opaque and a full cube).
        bool hides = false;
        /// The cell darkens a corner (opaque, a full cube and not a light source).
        bool darkens = false;
    };

    /// Resolves all 2048 ids through the palette, which must outlive the table.
    explicit MeshBlockTable(const BlockPallete& palette);

    const Entry& operator[](int id) const { return entries[static_cast<size_t>(id)]; }
    const Neighbour& NeighbourOf(int id) const { return neighbours[static_cast<size_t>(id)]; }
    int opaqueAtlasSize = 4;
    int transparentAtlasSize = 4;
    uint16_t snowBlockId = 0;
    uint16_t snowPlateId = 0;
    uint16_t snowStackedId = 0;
    uint16_t meltingSnowId = 0;

private:
    std::vector<Entry> entries;
    std::vector<Neighbour> neighbours;
};

} // namespace palomir
