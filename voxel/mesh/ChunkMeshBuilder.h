// Builds a chunk's render mesh from its copied cells and light.
#pragma once

namespace palomir {

class ChunkMeshInput;
class MeshBlockTable;
struct ChunkMesh;

/// The mesh job. Walks the cells in index order and emits, for every visible face of every
/// block, its vertices (position, atlas coordinate, occlusion, light, direction) and its
/// triangles into the list of the block's material class. Faces toward the world's floor and
/// ceiling are never drawn; faces between cells of the same liquid, lava or glass are hidden.
/// Runs on a worker thread: it reads only the input copies and the read-only table.
class ChunkMeshBuilder {
public:
    /// Replaces `out` with the mesh of `input`.
    static void Build(const MeshBlockTable& table, const ChunkMeshInput& input, ChunkMesh& out);
};

} // namespace palomir
