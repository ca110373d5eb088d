#include "blocklogic/environment/VoxelCloudGenerator.h"

#include "platform/Noise.h"
#include "platform/Render.h"
#include "voxel/terrain/TerrainNoise.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr int CLOUD_OCTAVES = 4;
constexpr float FIRST_AMPLITUDE = 1.0f;
constexpr float PERSISTENCE = 0.5f;
constexpr float LACUNARITY = 2.0f;

float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void VoxelCloudGenerator::OnStart()
{
    GenerateCloudData(timeElapsed);
    CreateCloudMesh();
}

float VoxelCloudGenerator::NoiseAt(glm::ivec3 cell, float timeOffset) const
{
    const auto x = static_cast<float>(cell.x);
    const auto y = static_cast<float>(cell.y);
    const auto z = static_cast<float>(cell.z);
    switch (noiseType) {
    case NoiseType::Perlin:
        return Noise::Perlin(x / noiseScale, z / noiseScale);
    case NoiseType::Cloud: {
        float amplitude = FIRST_AMPLITUDE;
        float frequency = noiseScale;
        float sum = 0.0f;
        float weight = 0.0f;
        for (int octave = 0; octave < CLOUD_OCTAVES; ++octave) {
            sum += amplitude * Noise::Perlin(frequency * x, frequency * z);
            weight += amplitude;
            frequency *= LACUNARITY;
            amplitude *= PERSISTENCE;
        }
        return sum / weight;
    }
    case NoiseType::Worley:
        return TerrainNoise::WorleyNoise({x, y, z}, worleyScale);
    case NoiseType::HybridWorley:
        return TerrainNoise::HybridCloudNoise({x, y, z}, noiseScale, worleyScale, blendFactor,
                                              timeOffset);
    case NoiseType::PerlinWorley:
        return Lerp(Noise::Perlin(noiseScale * x, noiseScale * z),
                    TerrainNoise::WorleyNoise({x, y, z}, worleyScale), blendFactor);
    }
    return 0.0f;
}

void VoxelCloudGenerator::GenerateCloudData(float timeOffset)
{
    cloudData = CloudGrid(cloudWidth, cloudHeight, cloudDepth);
    for (int x = 0; x < cloudWidth; ++x) {
        for (int y = 0; y < cloudHeight; ++y) {
            for (int z = 0; z < cloudDepth; ++z) {
                const glm::ivec3 cell(x, y, z);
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
    if (cloudMaterial) {
        renderer->materials = {cloudMaterial};
    }
    CloudObject->GetTransform().SetPosition(GetTransform().Position());
}

} // namespace palomir
