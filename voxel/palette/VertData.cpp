/*
 * Supplies the four quarter turns about y and applies them to vertex positions and cell offsets.
 * The three tables share one index, so an entry changed in one must change in the others.
 */
#include "voxel/palette/VertData.h"

#include <cmath>

namespace palomir {

namespace {

glm::quat TurnAboutY(float degrees)
{
    return glm::quat(glm::radians(glm::vec3(0.0f, degrees, 0.0f)));
}

} // namespace

const std::array<glm::vec3, 4> VertData::DIRECTIONS{
    glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 90.0f, 0.0f), glm::vec3(0.0f, 180.0f, 0.0f),
    glm::vec3(0.0f, -90.0f, 0.0f)};

const std::array<glm::quat, 4> VertData::EULER_DIRECTIONS{TurnAboutY(0.0f), TurnAboutY(90.0f),
                                                          TurnAboutY(180.0f), TurnAboutY(-90.0f)};

const std::array<glm::ivec3, 4> VertData::FORWARD_DIRECTIONS{
    glm::ivec3(0, 0, 1), glm::ivec3(1, 0, 0), glm::ivec3(0, 0, -1), glm::ivec3(-1, 0, 0)};

// Facing 0 returns the position untouched, free of float rounding.
glm::vec3 VertData::GetAndRotate(int direction) const
{
    if (direction == 0)
        return position;
    return EULER_DIRECTIONS[direction] * (position - CENTRE) + CENTRE;
}

glm::ivec3 VertData::RotateOffset(glm::ivec3 offset, int facing)
{
    // The mask keeps the index in 0 to 3, so 5 acts as 1. Rounding is needed because a turned 1
    // can come out just below 1, which a plain cast would cut to 0.
    const glm::vec3 v = EULER_DIRECTIONS[static_cast<size_t>(facing & 3)] * glm::vec3(offset);
    return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y)),
            static_cast<int>(std::nearbyint(v.z))};
}

} // namespace palomir
