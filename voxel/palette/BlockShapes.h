// The shapes blocks can have, built from boxes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

struct FacingMap;
struct VoxelMeshData;

/// The named block shapes that content chooses from: cube, slab, stairs, cross (plants),
/// fence, pane, ladder, carpet, snow layers and others. Built once, shared, never changed.
class BlockShapes {
public:
    /// Each atlas cell holds its 16-pixel tile in the middle half, framed by the tile's own
    /// wrap-around, so mipmaps and filtering never reach a neighbouring tile. Mesh texture
    /// coordinates therefore run from TILE_INSET to 1 - TILE_INSET across a face.
    static constexpr float TILE_INSET = 0.25f;
    /// The tile coordinate (0 to 1 across the 16 pixels) of a mesh texture coordinate.
    static float ToTileCoordinate(float uv)
    {
        return (uv - TILE_INSET) / (1.0f - 2.0f * TILE_INSET);
    }
    static float FromTileCoordinate(float t) { return TILE_INSET + t * (1.0f - 2.0f * TILE_INSET); }

    /// The shape of that name, or nullptr.
    static std::shared_ptr<const VoxelMeshData> Get(std::string_view name);
    /// The connector faces of a shape that connects (fence, pane, wall), or nullptr.
    static std::shared_ptr<const FacingMap> Connectors(std::string_view name);
    /// Every shape name, for error messages and tools.
    static const std::vector<std::string>& Names();
};

} // namespace palomir
