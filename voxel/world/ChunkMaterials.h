// The chunk meshes' materials, made from the baked block atlases.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class BlockPallete;
class Material;

/// Loads the opaque and transparent block atlases that the content bake writes, and makes one
/// material per chunk mesh layer (solid, cutout, liquid, lava, glass) for `World`.
class ChunkMaterials {
public:
    /// The materials in layer order, from "<bakedFolder>/textures/blocks_opaque.png" and
    /// "blocks_transparent.png", split by the palette's atlas sizes. Empty, with `error` set,
    /// when an atlas is missing, damaged or not square in whole tiles.
    static std::vector<std::shared_ptr<Material>> FromBakedAtlases(const std::string& bakedFolder,
                                                                   const BlockPallete& palette,
                                                                   std::string* error);
};

} // namespace palomir
