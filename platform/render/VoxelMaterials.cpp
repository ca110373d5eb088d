/*
 * Prepares what is needed to draw chunk meshes: the vertex layout, a tile array cut from a block
 * atlas, and a material for each kind of surface. The array from TilesFromAtlas is handed to
 * Create with the same number of tiles a side. Create starts from common uniforms and then changes
 * the render state and a few uniforms by surface.
 */
#include "platform/render/VoxelMaterials.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace palomir {

namespace {

constexpr float CUTOUT_THRESHOLD = 0.5f;
constexpr float WATER_OPACITY = 0.72f;
constexpr float WATER_DEPTH_BIAS = 2.0f;
// Tiles a second that liquids flow by.
constexpr float WATER_FLOW = 0.12f;
constexpr float LAVA_FLOW = 0.04f;

// Position steps in one block: a stored 384 times 1 / 256 is 1.5 blocks. Code that builds chunk
// meshes must use the same unit.
constexpr float POSITION_UNIT = 256.0f;
constexpr uint16_t VERTEX_BYTES = 16;

} // namespace

const VertexLayout& VoxelMaterials::ChunkLayout()
{
    // The last number of each entry is its byte offset, and each follows from the sizes before it:
    // 3 * 2 = 6, 6 + 2 * 2 = 10, 10 + 2 = 12. Built once, so the reference stays valid.
    static const VertexLayout layout{
        {
            {VertexSlot::Position, VertexType::UShort, 3, false, false, 0},
            {VertexSlot::UV0, VertexType::UShort, 2, true, false, 6},
            {VertexSlot::Data0, VertexType::UByte, 2, false, false, 10},
            {VertexSlot::Data1, VertexType::UByte, 1, false, false, 12},
        },
        VERTEX_BYTES};
    return layout;
}

std::shared_ptr<Texture> VoxelMaterials::TilesFromAtlas(const Image& atlas, int tilesPerSide)
{
    const int n = std::max(1, tilesPerSide);
    const int tileWidth = std::max(1, atlas.width / n);
    const int tileHeight = std::max(1, atlas.height / n);
    std::vector<Image> layers;
    layers.reserve(static_cast<size_t>(n) * n);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            Image tile(tileWidth, tileHeight);
            // Rows are counted from the top of the atlas; image rows from the bottom.
            const int x0 = column * tileWidth;
            // In a 256x256 atlas with 16 tiles a side, tile 17 is row 1, column 1: x0 = 16 and y0
            // = (16 - 1 - 1) * 16 = 224.
            const int y0 = (n - 1 - row) * tileHeight;
            for (int y = 0; y < tileHeight && !atlas.Empty(); ++y) {
                // Tile sides are at least 1, so an atlas with fewer pixels than tiles a side runs
                // out; tiles beyond its edge stay blank but keep their layer number.
                if (x0 + tileWidth <= atlas.width && y0 + y < atlas.height) {
                    std::memcpy(tile.At(0, y), atlas.At(x0, y0 + y),
                                static_cast<size_t>(tileWidth) * 4);
                }
            }
            layers.push_back(std::move(tile));
        }
    }
    return Texture::CreateArray(layers, {TextureFilter::Nearest, TextureWrap::Repeat, true});
}

std::shared_ptr<Material> VoxelMaterials::Create(VoxelSurface surface,
                                                 std::shared_ptr<Texture> tiles, int tilesPerSide)
{
    auto material =
        Material::Create(Shader::Find(surface == VoxelSurface::Cutout ? "VoxelCutout" : "Voxel"));
    material->SetTexture("uTiles", std::move(tiles));
    material->SetFloat("uTilesPerSide", static_cast<float>(std::max(1, tilesPerSide)));
    material->SetFloat("uPositionScale", 1.0f / POSITION_UNIT);
    RenderState& state = material->State();
    switch (surface) {
    case VoxelSurface::Solid:
        break;
    case VoxelSurface::Cutout:
        state.queue = RenderQueue::CUTOUT;
        state.cull = CullMode::Off;
        material->SetFloat("uAlphaCutoff", CUTOUT_THRESHOLD);
        break;
    case VoxelSurface::Glass:
        state.queue = RenderQueue::TRANSPARENT;
        state.blend = BlendMode::Alpha;
        material->SetFloat("uDayTint", 0.0f);
        break;
    case VoxelSurface::Liquid:
        state.queue = RenderQueue::TRANSPARENT + 1;
        state.blend = BlendMode::Alpha;
        state.cull = CullMode::Off;
        // The surface is tested against depth but leaves none, so it does not hide blended things
        // drawn after it.
        state.depthWrite = false;
        // Water's faces against the ground lie in the ground's own planes: behind them, the lake
        // bed and banks show cleanly instead of striped.
        state.depthBias = WATER_DEPTH_BIAS;
        material->SetFloat("uDayTint", 0.0f);
        material->SetFloat("uOpacity", WATER_OPACITY);
        material->SetFloat("uFlow", WATER_FLOW);
        break;
    case VoxelSurface::Lava:
        material->SetFloat("uFlow", LAVA_FLOW);
        material->SetFloat("uGlow", 1.0f);
        break;
    }
    return material;
}

} // namespace palomir
