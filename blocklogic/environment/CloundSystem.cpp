/*
 * Samples noise into a grid, cuts the grid into square tiles with a mesh object each, and then
 * moves the tiles to surround the player. The grid must be filled before the tiles are created,
 * because their meshes are read from it. Tiles are stored under their x and z modulo the layer's
 * width, and that key is how `UpdateClouds` finds the tile that belongs at a given spot.
 */
#include "blocklogic/environment/CloundSystem.h"

#include "blocklogic/environment/CloudNoise.h"
#include "platform/Noise.h"
#include "platform/Render.h"
#include "voxel/world/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr float GREY_MAX = 255.0f;
constexpr uint8_t OPAQUE = 255;

} // namespace

void CloundSystem::OnStart()
{
    cloudTexWidth = cloudWidth;
    cloudTileSize = TILE_SIZE;
    // Half the width back on x and z, so the tiles lie around the player: -32 for a width of 64.
    offset = glm::ivec3(-cloudWidth / 2, 0, -cloudWidth / 2);
    LoadCloudData();
    CreateClouds();
    UpdateClouds();
}

float CloundSystem::NoiseAt(glm::ivec3 cell) const
{
    return CloudNoiseAt(noiseType, cell, {noiseScale, worleyScale, blendFactor});
}

void CloundSystem::LoadCloudData()
{
    cloudData3D = CloudGrid(cloudTexWidth, std::max(cloudDepth, 0), cloudTexWidth);
    for (int x = 0; x < cloudTexWidth; ++x) {
        for (int z = 0; z < cloudTexWidth; ++z) {
            for (int layer = 0; layer < cloudDepth; ++layer) {
                const glm::ivec3 cell(x, layer, z);
                // A value equal to the threshold leaves the cell empty.
                cloudData3D.Set(cell, NoiseAt(cell) > densityThreshold);
            }
        }
    }
}

bool CloundSystem::IsCloudVoxel(glm::ivec3 pos) const
{
    return cloudData3D.IsCloud(pos);
}

std::shared_ptr<Mesh> CloundSystem::CreateFancyCloudMesh(int x, int z) const
{
    // Neighbours in the next tile still count, so no walls appear between tiles. Where the width
    // is no multiple of 16, the cells past the grid read as empty and add nothing.
    return cloudData3D.FaceMesh({x, 0, z}, {x + cloudTileSize, cloudDepth, z + cloudTileSize});
}

Ref<SceneObject> CloundSystem::CreateCloudTile(std::shared_ptr<Mesh> mesh, glm::vec3 position)
{
    // The callback captures this function's parameters by reference and moves the mesh out, so it
    // relies on running before `Create` returns.
    return SceneObject::Create(fmt::format("Cloud {}, {}", position.x, position.z),
                               Ref<SceneObject>(&Owner()), [&](SceneObject& o) {
                                   o.SetLayer(Owner().Layer());
                                   o.GetTransform().SetPosition(position);
                                   auto& renderer = o.AddComponent<MeshRenderer>();
                                   renderer.mesh = std::move(mesh);
                                   renderer.materials = {cloudMaterial};
                               });
}

void CloundSystem::CreateClouds()
{
    // The old tile objects are destroyed while the map still refers to them; clearing it first
    // would lose track of them.
    for (auto& [key, tile] : clouds) {
        if (tile) {
            tile->Destroy();
        }
    }
    clouds.clear();
    const glm::vec3 own = GetTransform().Position();
    const float half = static_cast<float>(cloudTexWidth) * 0.5f;
    for (int sx = 0; sx < cloudTexWidth; sx += cloudTileSize) {
        for (int sz = 0; sz < cloudTexWidth; sz += cloudTileSize) {
            const glm::vec3 position(own.x - half + static_cast<float>(sx),
                                     static_cast<float>(cloudHeight),
                                     own.z - half + static_cast<float>(sz));
            // With a width of 64 and this object at x = 0, the tiles at -32, -16, 0 and 16 get the
            // x keys 32, 48, 0 and 16.
            const std::pair<int, int> key{static_cast<int>(CloudTileCoordFromFloat(position.x)),
                                          static_cast<int>(CloudTileCoordFromFloat(position.z))};
            clouds[key] = CreateCloudTile(CreateFancyCloudMesh(sx, sz), position);
        }
    }
}

void CloundSystem::UpdateClouds()
{
    glm::vec3 p = GetTransform().Position();
    if (world && world->player) {
        p = world->player->GetTransform().Position();
    }
    for (int sx = 0; sx < cloudTexWidth; sx += cloudTileSize) {
        for (int sz = 0; sz < cloudTexWidth; sz += cloudTileSize) {
            // For a player at x = 100 and a width of 64, the spots are 64, 80, 96 and 112, with
            // keys 0, 16, 32 and 48. A spot whose key has no tile is skipped.
            const float ax = RoundToCloud(p.x + static_cast<float>(sx + offset.x));
            const float az = RoundToCloud(p.z + static_cast<float>(sz + offset.z));
            const auto found = clouds.find({static_cast<int>(CloudTileCoordFromFloat(ax)),
                                            static_cast<int>(CloudTileCoordFromFloat(az))});
            if (found != clouds.end() && found->second) {
                found->second->GetTransform().SetPosition(
                    {ax, static_cast<float>(cloudHeight), az});
            }
        }
    }
}

// Rounds down to a multiple of 16, also below zero: -5 gives -16, where a cast to int would give
// 0.
float CloundSystem::RoundToCloud(float value)
{
    return static_cast<float>(TILE_SIZE) * std::floor(value / static_cast<float>(TILE_SIZE));
}

float CloundSystem::CloudTileCoordFromFloat(float value) const
{
    const auto w = static_cast<float>(cloudTexWidth);
    if (w <= 0.0f) {
        return 0.0f;
    }
    // A modulo that stays at or above zero for negative input: -32 in a width of 64 gives 32.
    return std::floor((value / w - std::floor(value / w)) * w);
}

void CloundSystem::OnAnyValueChange()
{
    LoadCloudData();
    CreateClouds();
}

void CloundSystem::GenerateNoiseTexture()
{
    // Negative sizes become 0, and then the loops, with their divisions by the size, do not run.
    Image image(std::max(textureWidth, 0), std::max(textureHeight, 0));
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            const float p =
                Noise::Perlin(static_cast<float>(j) / static_cast<float>(textureWidth) * scale,
                              static_cast<float>(i) / static_cast<float>(textureHeight) * scale);
            // The floor at 0 matters because a negative base with a fractional exponent gives NaN.
            // With a contrast of 1.5, a noise of 0.25 becomes 0.125 and a grey of 31.
            const float g = std::pow(std::max(p, 0.0f), contrast);
            const auto grey = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * GREY_MAX);
            uint8_t* pixel = image.At(j, i);
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = OPAQUE;
        }
    }
    noiseTexture = std::move(image);
}

} // namespace palomir
