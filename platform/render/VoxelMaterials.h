// Materials for chunk meshes.
#pragma once

#include <cstdint>
#include <memory>

namespace palomir {

class Material;
class Texture;

/// How a kind of block surface is drawn.
enum class VoxelSurface : uint8_t {
    Solid,  // opaque, tinted by the day
    Cutout, // holes where the tile is transparent, both sides, tinted by the day
    Glass,  // blended, not tinted
    Liquid, // see-through, moving, not tinted
    Lava,   // opaque, moving, glowing
};

/// Chunk meshes read these vertex slots (see `VertexSlot`):
///   Position: the vertex in block units inside the chunk, times `uPositionScale`;
///   UV0:      (u, v, tile): u and v in tiles (0..1 across a face) times `uUvScale`, and the
///             layer of the tile array;
///   Data0:    (occlusion, light): occlusion 0 (darkest corner) to 16 (open), block light 0..15.
/// Faces are shaded by their direction, corners by occlusion, and lit by the larger of the day's
/// ambient colour and the block light. Integer types arrive as their plain values, so a packed
/// layout sets the two scales to undo its fixed point.
class VoxelMaterials {
public:
    static std::shared_ptr<Material> Create(VoxelSurface surface, std::shared_ptr<Texture> tiles);
};

} // namespace palomir
