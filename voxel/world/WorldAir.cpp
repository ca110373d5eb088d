/*
 * Derives fog range and camera far plane from the view distance; values are computed per call, so
 * a changed distance needs another fit.
 */
#include "voxel/world/WorldAir.h"

#include "actors/camera/CameraSystem.h"
#include "platform/Render.h"
#include "voxel/data/VoxelData.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr float CHUNK_SIDE = 16.0f;

} // namespace

float WorldAir::FogEnd()
{
    // A view distance of 8 leaves 6 chunks, ending fog at 96 units; the floor of 1 keeps the range
    // positive at distances of 2 or less.
    const int drawn = std::max(1, VoxelData::ViewDistanceInChunks - UNDRAWN_RINGS);
    return static_cast<float>(drawn) * CHUNK_SIDE;
}

void WorldAir::Fit(const BiomeEviromentRule* biome, Camera& camera)
{
    const float end = FogEnd();
    RenderSettings& settings = Renderer::Settings();
    settings.fog = true;
    settings.fogEnd = end;
    settings.fogStart = end * FOG_START_FRACTION;
    // Without a biome the earlier colours stay, though the distances are still refitted.
    if (biome) {
        settings.fogColor = glm::vec3(biome->fogColor);
        camera.clearColor = glm::vec4(glm::vec3(biome->skyHorizonColor), 1.0f);
    }
    // One chunk beyond full fog, 112 for an end of 96, so clipping happens behind it.
    camera.farPlane = end + CHUNK_SIDE;
}

void WorldAir::FitAll(const BiomeEviromentRule* biome)
{
    // With no camera to fit, the shared fog settings stay unchanged too, since Fit is what writes
    // them.
    if (CameraSystem* cameras = CameraSystem::Instance()) {
        for (Camera* camera : {cameras->firstCam.Get(), cameras->thirdCam.Get()}) {
            if (camera) {
                Fit(biome, *camera);
            }
        }
    }
}

} // namespace palomir
