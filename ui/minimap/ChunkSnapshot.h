// One chunk of the minimap, seen from above.
#pragma once

#include "platform/Image.h"
#include "platform/Scene.h"
#include "voxel/cell/ChunkCoord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace palomir {

class BlockPallete;
class MiniMapController;
class Texture;
class UiImage;

/// A 64 × 64 picture of a chunk: each block column is 4 × 4 pixels, coloured from a miniature of
/// the top face of its highest solid block, tinted by water or lava above it, and shaded along
/// the sides where a neighbouring column is higher, across tile borders too. Made in two
/// stages that the map runs at most once each a frame: generation (cells, columns, colours) and
/// shading (edges, upload, reveal).
class ChunkSnapshot : public Component {
public:
    static constexpr int COLUMNS = 256;
    static constexpr int TILE_SIZE = 4;
    static constexpr int PIXELS = 16 * TILE_SIZE;
    using Miniature = std::array<std::array<glm::u8vec4, TILE_SIZE>, TILE_SIZE>;
    /// The 4 × 4 colours of a block id, [across][up].
    using MiniatureOf = std::function<Miniature(int blockId)>;

    struct Columns {
        std::array<uint16_t, COLUMNS> topBlocks{};
        std::array<uint16_t, COLUMNS> overlayBlocks{};
        std::array<uint16_t, COLUMNS> heightMap{};
    };

    ChunkCoord coord;
    Ref<MiniMapController> controller;
    Ref<UiImage> topImage;
    /// Covers the tile until it is shaded.
    Ref<SceneObject> overlay;

    /// Column index of a column at (x, z) of the chunk.
    static constexpr int ColumnIndex(int x, int z) { return x * 16 + z; }
    /// Finds each column's highest solid block (the top layer is not looked at), and the highest
    /// water or lava above it.
    static void ScanColumns(std::span<const uint16_t> cells, int height,
                            const BlockPallete& palette, Columns& out);
    /// Paints the columns' miniatures, tinting those under liquid.
    static Image PaintTop(const Columns& columns, const MiniatureOf& miniature);
    /// Darkens and lightens the two pixel lines of each column side next to a higher column;
    /// `neighbourHeight` answers the height of a column outside the chunk (by its position
    /// relative to this chunk), or nothing when that tile has none.
    static void Shade(Image& image, const std::array<uint16_t, COLUMNS>& heightMap,
                      const std::function<std::optional<uint16_t>(int x, int z)>& neighbourHeight);

    /// Fetches the chunk's cells and makes the colours.
    void Generate();
    /// Shades the edges, uploads the picture and reveals it.
    void UpdateShadowMap();
    bool IsAllNeighborGenerated() const;
    bool IsGenerated() const { return isGenerated; }
    bool IsShadowed() const { return isShadowed; }
    /// The column heights; kept after shading for the neighbours.
    const Columns* ColumnData() const { return columns.get(); }
    const Image& Picture() const { return picture; }

protected:
    void OnDestroy() override;

private:
    void OnCells(std::span<const uint16_t> cells, int height);

    std::unique_ptr<Columns> columns;
    Image picture;
    std::shared_ptr<Texture> topTexture;
    bool isHasData = false;
    bool isGenerated = false;
    bool isShadowed = false;
};

} // namespace palomir
