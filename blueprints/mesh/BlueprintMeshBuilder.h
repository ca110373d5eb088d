// Turns a blueprint's cells into one mesh: whole, the first cells in build order, or by floor.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "voxel/mesh/ChunkMesh.h"

namespace palomir {

class BluePrint;
class MeshBlockTable;

/// A cell that a partial build took: its place in the box and its stored word.
struct BlueprintCell {
    glm::ivec3 position{0};
    uint16_t word = 0;

    bool operator==(const BlueprintCell&) const = default;
};

/// The mesher of blueprints. It sees only the blueprint's box: a face is drawn toward the box's
/// outside and toward any neighbour that does not hide it (a non-cube, or a see-through
/// material); faces between two glass cells are both drawn. Every vertex is fully lit and open
/// (there is no world around the box to shade it), so a preview reads well in any light.
/// Coordinates are in cells of the box, the cell (x, y, z) spanning x..x+1; no pivot offset.
/// Runs on the calling thread over temporary copies; any thread may call it with a table it
/// does not change.
class BlueprintMeshBuilder {
public:
    /// Vertex light of blueprint meshes: always the brightest.
    static constexpr uint8_t FULL_LIGHT = 15;

    /// The first cells of a partial build and the mesh of just those cells.
    struct Partial {
        ChunkMesh mesh;
        /// In build order.
        std::vector<BlueprintCell> cells;
    };

    /// Where a floor-by-floor build stands between calls. Start at (sizeX - 1, -1, sizeZ - 1).
    struct FloorCursor {
        glm::ivec3 position{0};
        int blockAmount = 0;
    };
    /// What one floor step produced.
    struct Floor {
        /// Every cell up to and including the floor, in the whole box.
        ChunkMesh mesh;
        /// The floor's new cells alone, in a box one cell high.
        ChunkMesh floorMesh;
        /// The floor's new cells, in cell order.
        std::vector<BlueprintCell> cells;
    };

    /// The mesh of the whole blueprint.
    static ChunkMesh Build(const MeshBlockTable& table, const BluePrint& blueprint);
    /// The first `count` non-empty cells in build order (fewer when the blueprint has fewer):
    /// the bottom layer first, each layer in rings from the outside in.
    static Partial BuildFirst(const MeshBlockTable& table, const BluePrint& blueprint, int count);
    /// The non-empty cells in build order, all of them.
    static std::vector<BlueprintCell> BuildOrder(const BluePrint& blueprint, int count);
    /// The next floor: every cell of the floors up to it, and that floor's cells past
    /// `cursor`, which moves on to the floor's far corner. Past the top floor it answers the
    /// whole blueprint, an empty floor mesh and no cells.
    static Floor BuildByFloor(const MeshBlockTable& table, const BluePrint& blueprint,
                              FloorCursor& cursor);

    /// The mesher itself over a box of words in blueprint cell order.
    static ChunkMesh Mesh(const MeshBlockTable& table, const std::vector<uint16_t>& words,
                          glm::ivec3 size);
};

} // namespace palomir
