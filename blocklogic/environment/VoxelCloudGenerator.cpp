/*
 * Turns noise into a small block of cloud in two steps: GenerateCloudData fills the grid, then
 * CreateCloudMesh puts its faces on CloudObject. The grid is the only link between them, so after
 * changing the noise settings both have to be called, in that order.
 */
#include "blocklogic/environment/VoxelCloudGenerator.h"

#include "blocklogic/environment/CloudNoise.h"
#include "platform/Render.h"

#include <memory>

namespace palomir {

void VoxelCloudGenerator::OnStart()
{
    GenerateCloudData(timeElapsed);
    CreateCloudMesh();
}

float VoxelCloudGenerator::NoiseAt(glm::ivec3 cell, float timeOffset) const
{
    return CloudNoiseAt(noiseType, cell, {noiseScale, worleyScale, blendFactor}, timeOffset);
}

void VoxelCloudGenerator::GenerateCloudData(float timeOffset)
{
    // A new grid replaces the old one, so no cells survive from an earlier size or time.
    cloudData = CloudGrid(cloudWidth, cloudHeight, cloudDepth);
    for (int x = 0; x < cloudWidth; ++x) {
        for (int y = 0; y < cloudHeight; ++y) {
            for (int z = 0; z < cloudDepth; ++z) {
                const glm::ivec3 cell(x, y, z);
                // The comparison is strict, so noise equal to the threshold is empty, and a higher
                // threshold gives more cloud.
                cloudData.Set(cell, NoiseAt(cell, timeOffset) < densityThreshold);
            }
        }
    }
}

void VoxelCloudGenerator::CreateCloudMesh()
{
    if (!CloudObject) {
        return;
    }
    // Every vertex is white: the face mesh's vertices are.
    std::shared_ptr<Mesh> mesh = cloudData.FaceMesh();
    MeshRenderer* renderer = CloudObject->GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = &CloudObject->AddComponent<MeshRenderer>();
    }
    renderer->mesh = std::move(mesh);
    // Without a material the renderer keeps those it already has.
    if (cloudMaterial) {
        renderer->materials = {cloudMaterial};
    }
    CloudObject->GetTransform().SetPosition(GetTransform().Position());
}

} // namespace palomir
