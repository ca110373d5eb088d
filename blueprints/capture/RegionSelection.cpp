/*
 * Places the two corners around the player and turns screen steps into world steps.
 */
#include "blueprints/capture/RegionSelection.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace palomir {

void RegionSelection::Open(glm::vec3 playerPosition)
{
    // Floors before the conversion, which would cut toward zero: -0.5 lies in cell -1. A player at
    // x 10.7 gets corners at 7 and 13.
    const glm::ivec3 p(glm::floor(playerPosition));
    points = {p - START_REACH, p + START_REACH};
    currentPoint = 1;
}

glm::ivec3 RegionSelection::TurnStep(glm::ivec3 d, float cameraYaw)
{
    const glm::quat yaw = glm::angleAxis(glm::radians(cameraYaw), glm::vec3(0, 1, 0));
    // At yaw 90 a step ahead becomes +x. At 45 it is 0.71 on both x and z, which rounds to one
    // cell on each.
    const glm::vec3 turned = yaw * glm::vec3(d);
    // Halves to even, like all the game's rounding.
    return {static_cast<int>(std::nearbyint(turned.x)), static_cast<int>(std::nearbyint(turned.y)),
            static_cast<int>(std::nearbyint(turned.z))};
}

} // namespace palomir
