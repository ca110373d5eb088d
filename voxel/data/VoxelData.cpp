/*
 * Derives the view distance from three stored inputs and turns block geometry by facing. Each
 * setter recomputes the result, so they may be called in any order.
 */
#include "voxel/data/VoxelData.h"

#include <algorithm>
#include <cmath>

namespace palomir {

void VoxelData::SetDeviceViewDistance(int chunks)
{
    deviceViewDistance = chunks;
    ApplyViewShare();
}

void VoxelData::ScaleViewDistance(int setting, int fullSetting)
{
    viewShare =
        fullSetting > 0
            ? std::clamp(static_cast<float>(setting) / static_cast<float>(fullSetting), 0.0f, 1.0f)
            : 1.0f;
    ApplyViewShare();
}

void VoxelData::SetQualityViewShare(float share)
{
    qualityShare = std::clamp(share, 0.0f, 1.0f);
    ApplyViewShare();
}

void VoxelData::ApplyViewShare()
{
    const int share = static_cast<int>(
        std::nearbyint(viewShare * qualityShare * static_cast<float>(deviceViewDistance)));
    // The minimum is applied last and wins even over a smaller device distance. Device 12 with
    // shares 0.5 and 0.75 gives 4.5, which rounds to 4 in the default half-to-even mode.
    ViewDistanceInChunks = std::max(MIN_VIEW_DISTANCE, std::min(share, deviceViewDistance));
    SqrViewDistanceInChunks = ViewDistanceInChunks * ViewDistanceInChunks;
}

glm::quat FacingRotation::Rotation(int facing)
{
    static const std::array<glm::quat, 4> rotations = [] {
        std::array<glm::quat, 4> r{};
        for (int f = 0; f < 4; ++f) {
            r[f] = glm::angleAxis(glm::radians(directions[f].y), glm::vec3(0, 1, 0));
        }
        return r;
    }();
    // The mask wraps any integer: 5 becomes 1, -1 becomes 3.
    return rotations[facing & 3];
}

glm::vec3 FacingRotation::RotatePoint(glm::vec3 p, int facing)
{
    // Returns the point exactly, without rounding from the rotation.
    if ((facing & 3) == 0) {
        return p;
    }
    return Rotation(facing) * (p - centre) + centre;
}

} // namespace palomir
