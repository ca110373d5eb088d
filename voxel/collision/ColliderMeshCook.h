// Turns a chunk's cells into its collision mesh.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace palomir {

class BlockPallete;
class ChunkMeshInput;
struct ColliderMesh;
struct HitboxInfo;

/// The collision mesh of a chunk, made on request (vehicles ask for it). A face of a cell is
/// exposed when the cell it faces is air, a free object, walk-through or an id the palette
/// lacks; faces toward the world's floor and ceiling never are. Each colliding block adds the
/// exposed sides of its first two hit boxes, turned by its facing. Works on the copies a mesh
/// build takes, so it can run off the main thread.
class ColliderMeshCook {
public:
    /// One byte a cell (index z + 16x + 256y): bit i set when face i (+z, +x, -z, -x, top,
    /// bottom) is exposed.
    static std::vector<uint8_t> ExposedFaces(const BlockPallete& palette,
                                             const ChunkMeshInput& input);
    /// Builds the mesh from the cells and their exposed faces.
    static void Cook(const BlockPallete& palette, const ChunkMeshInput& input,
                     std::span<const uint8_t> faces, ColliderMesh& out);
    /// Appends the quads of one box's exposed sides; the box's centre is cell-local.
    static void AddHitBox(int index, const HitboxInfo& box, uint8_t faces, ColliderMesh& out);
};

} // namespace palomir
