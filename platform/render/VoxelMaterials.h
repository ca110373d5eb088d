// Materials for chunk meshes, and the tile arrays they sample.
#pragma once

#include <cstdint>
#include <memory>

namespace palomir {

class Material;
class Texture;
struct Image;
struct VertexLayout;

/// How a kind of block surface is drawn.
enum class VoxelSurface : uint8_t {
    Solid,  // opaque, tinted by the day
    Cutout, // holes where the tile is transparent, both sides, tinted by the day
    Glass,  // blended, not tinted
    Liquid, // see-through, moving, not tinted
    Lava,   // opaque, moving, glowing
};

/// Chunk meshes have 16-byte vertices:
///   bytes 0-5:   x, y, z: uint16, the position in the chunk in 1/256 of a block;
///   bytes 6-9:   u, v: uint16, the block-atlas coordinate over 0..65535, v = 1 at the top;
///   byte 10:     occlusion 0 (darkest corner) to 16 (open);
///   byte 11:     block light 0..15;
///   byte 12:     the face's direction: 0 +z, 1 +x, 2 -z, 3 -x, 4 top, 5 bottom, 6 none;
///   bytes 13-15: unused.
/// The atlas is drawn from a tile array (see `TilesFromAtlas`), so tiles never bleed into each
/// other, up close or mipmapped far away. Faces are shaded by their direction and corners by
/// occlusion, and lit by the larger of the day's ambient colour and the block light.
class VoxelMaterials {
public:
    static const VertexLayout& ChunkLayout();
    /// Splits an atlas of `tilesPerSide` × `tilesPerSide` tiles, numbered row by row from the
    /// top left, into layers of a mipmapped tile array: layer n is tile n.
    static std::shared_ptr<Texture> TilesFromAtlas(const Image& atlas, int tilesPerSide);
    /// A material for one kind of surface, reading `tiles` made by `TilesFromAtlas` from an
    /// atlas with `tilesPerSide` tiles a side.
    static std::shared_ptr<Material> Create(VoxelSurface surface, std::shared_ptr<Texture> tiles,
                                            int tilesPerSide);
};

} // namespace palomir
