/*
 * Turns the two baked block atlas images into the materials that chunk meshes are drawn with. Each
 * atlas is read, decoded, checked against the palette's tile count and split into one tile
 * texture, which several layer materials then share. The first atlas that fails ends the work with
 * an empty list and one error text.
 */
#include "voxel/world/ChunkMaterials.h"

#include <fmt/format.h>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/palette/BlockPallete.h"

namespace palomir {

namespace {

constexpr const char* OPAQUE_ATLAS = "/textures/blocks_opaque.png";
constexpr const char* TRANSPARENT_ATLAS = "/textures/blocks_transparent.png";

std::shared_ptr<Texture> LoadTiles(const std::string& path, int tilesPerSide, std::string* error)
{
    const auto bytes = Files::Read(path);
    if (!bytes) {
        *error = fmt::format("The block atlas {} is missing", path);
        return nullptr;
    }
    const auto atlas = Image::Decode(*bytes);
    if (!atlas) {
        *error = fmt::format("The block atlas {} is damaged", path);
        return nullptr;
    }
    // The zero test comes first so that the remainder is never taken by zero. With 32 tiles a
    // side, 1024 x 1024 passes with tiles of 32 pixels, while 1000 x 1000 leaves a remainder of 8
    // and is refused.
    if (tilesPerSide <= 0 || atlas->width != atlas->height || atlas->width % tilesPerSide != 0) {
        *error = fmt::format("The block atlas {} is {} x {}, not {} whole tiles a side", path,
                             atlas->width, atlas->height, tilesPerSide);
        return nullptr;
    }
    return VoxelMaterials::TilesFromAtlas(*atlas, tilesPerSide);
}

} // namespace

std::vector<std::shared_ptr<Material>>
ChunkMaterials::FromBakedAtlases(const std::string& bakedFolder, const BlockPallete& palette,
                                 std::string* error)
{
    // LoadTiles writes its message straight through the pointer, so a caller that passes no string
    // needs this one in its place.
    std::string ignored;
    std::string& why = error ? *error : ignored;
    const int opaqueSide = palette.opaqueAtlasSizeInBlocks;
    const int clearSide = palette.transparentAtlasSizeInBlocks;
    const auto opaque = LoadTiles(bakedFolder + OPAQUE_ATLAS, opaqueSide, &why);
    if (!opaque) {
        return {};
    }
    const auto clear = LoadTiles(bakedFolder + TRANSPARENT_ATLAS, clearSide, &why);
    if (!clear) {
        return {};
    }
    // Slots are addressed by layer constant, so the constants decide the order, not the sequence
    // of the lines below.
    std::vector<std::shared_ptr<Material>> materials(ChunkMesh::LAYER_COUNT);
    materials[ChunkMesh::Solid] = VoxelMaterials::Create(VoxelSurface::Solid, opaque, opaqueSide);
    // Leaves, plants and lava take their tiles from the opaque atlas, like solid blocks; only
    // glass and liquids have the see-through one (the palette test holds content to that).
    materials[ChunkMesh::Cutout] = VoxelMaterials::Create(VoxelSurface::Cutout, opaque, opaqueSide);
    materials[ChunkMesh::Liquid] = VoxelMaterials::Create(VoxelSurface::Liquid, clear, clearSide);
    materials[ChunkMesh::Lava] = VoxelMaterials::Create(VoxelSurface::Lava, opaque, opaqueSide);
    materials[ChunkMesh::Glass] = VoxelMaterials::Create(VoxelSurface::Glass, clear, clearSide);
    return materials;
}

} // namespace palomir
