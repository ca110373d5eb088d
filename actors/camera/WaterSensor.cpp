/*
 * Answers on request whether a point that moves with its object lies in a liquid cell.
 */
#include "actors/camera/WaterSensor.h"

#include <glm/common.hpp>

#include "voxel/world/World.h"

namespace palomir {

bool WaterSensor::IsUnderWater() const
{
    const Component* depend = dependBehaviour.Get();
    if (!depend || !depend->IsActiveAndEnabled()) {
        return false;
    }
    const glm::vec3 point = Owner().GetTransform().Position() + offset;
    // Floor rather than a cast: a coordinate of -0.3 lies in cell -1, while truncation would give
    // 0.
    return World::CheckForVoxelLiquid(glm::ivec3(glm::floor(point)));
}

} // namespace palomir
