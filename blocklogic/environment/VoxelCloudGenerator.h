// One block of voxel cloud, built at its own position.
#pragma once

#include "blocklogic/environment/CloudGrid.h"
#include "blocklogic/environment/CloudNoiseType.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <memory>

namespace palomir {

class Material;

/// Fills a grid of `cloudWidth` × `cloudHeight` × `cloudDepth` cells from noise when it starts
/// (a cell is cloud where the noise is below `densityThreshold`), and shows the mesh of its
/// outer faces, in white, on `CloudObject` moved to the generator's position.
class VoxelCloudGenerator : public Component {
public:
    NoiseType noiseType = NoiseType::Perlin;
    float noiseScale = 10.0f;
    float worleyScale = 0.0f;
    float blendFactor = 0.0f;
    float densityThreshold = 0.5f;
    float timeElapsed = 0.0f;
    int cloudWidth = 16;
    int cloudHeight = 3;
    int cloudDepth = 16;
    Ref<SceneObject> CloudObject;
    std::shared_ptr<Material> cloudMaterial;

    void GenerateCloudData(float timeOffset);
    void CreateCloudMesh();
    bool IsCloudVoxel(glm::ivec3 pos) const { return cloudData.IsCloud(pos); }
    float NoiseAt(glm::ivec3 cell, float timeOffset) const;

protected:
    void OnStart() override;

private:
    CloudGrid cloudData;
};

} // namespace palomir
