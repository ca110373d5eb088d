// A layer of voxel clouds high above the world, in tiles of 16 × 16 cells.
#pragma once

#include "blocklogic/environment/CloudGrid.h"
#include "blocklogic/environment/CloudNoiseType.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <utility>

namespace palomir {

class Material;
class Mesh;
class World;

/// Fills a grid from noise once, when it starts, turns it into tiles of blocky mesh with only
/// the faces that border empty cells, and places the tiles around the player of that moment at
/// `cloudHeight`. The layer does not move afterwards. A rebuild replaces the earlier tiles.
class CloundSystem : public Component {
public:
    static constexpr int TILE_SIZE = 16;

    NoiseType noiseType = NoiseType::Perlin;
    float noiseScale = 10.0f;
    float worleyScale = 0.0f;
    float blendFactor = 0.0f;
    float densityThreshold = 0.5f;
    int cloudWidth = 64;
    int cloudDepth = 16;
    int cloudHeight = 100;
    std::shared_ptr<Material> cloudMaterial;
    Ref<World> world;

    int textureWidth = 256;
    int textureHeight = 256;
    float scale = 20.0f;
    float contrast = 1.5f;
    Image noiseTexture;

    const std::shared_ptr<Material>& CloundMaterial() const { return cloudMaterial; }
    void SetCloundMaterial(std::shared_ptr<Material> material)
    {
        cloudMaterial = std::move(material);
    }

    void LoadCloudData();
    void CreateClouds();
    void UpdateClouds();
    std::shared_ptr<Mesh> CreateFancyCloudMesh(int x, int z) const;
    Ref<SceneObject> CreateCloudTile(std::shared_ptr<Mesh> mesh, glm::vec3 position);
    bool IsCloudVoxel(glm::ivec3 pos) const;
    static float RoundToCloud(float value);
    float CloudTileCoordFromFloat(float value) const;
    /// Builds the layer again, as after a change of its settings.
    void OnAnyValueChange();
    void GenerateNoiseTexture();
    void Generate3DNoiseTexture() { GenerateNoiseTexture(); }

    /// The noise value of a cell, by `noiseType`.
    float NoiseAt(glm::ivec3 cell) const;
    int CloudTexWidth() const { return cloudTexWidth; }
    const std::map<std::pair<int, int>, Ref<SceneObject>>& Tiles() const { return clouds; }
    glm::ivec3 Offset() const { return offset; }

protected:
    void OnStart() override;

private:
    CloudGrid cloudData3D;
    int cloudTexWidth = 0;
    int cloudTileSize = TILE_SIZE;
    glm::ivec3 offset{0};
    std::map<std::pair<int, int>, Ref<SceneObject>> clouds;
};

} // namespace palomir
