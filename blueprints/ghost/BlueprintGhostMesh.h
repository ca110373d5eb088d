// The meshes of a ghost group's blocks, drawn in as few draws as a chunk's.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace palomir {

class MeshBlockTable;
struct ChunkMesh;

/// Meshes a set of cells in a box of up to 255 cells a side with the chunk mesher, one mesh
/// per 16 × 16 column of the box, fully lit and open. Thousands of ghost blocks so cost a
/// handful of draws, and look exactly like the blocks they become.
class BlueprintGhostMesh {
public:
    struct Cell {
        glm::ivec3 position{0};
        uint16_t word = 0;
    };
    /// Replaces `meshes` with one mesh per column that holds a cell; `origins` gets each
    /// mesh's corner. `height` is the box's height.
    static void Build(const MeshBlockTable& table, const std::vector<Cell>& cells, int height,
                      std::vector<ChunkMesh>& meshes, std::vector<glm::ivec3>& origins);
};

} // namespace palomir
