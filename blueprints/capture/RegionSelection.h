// The box between two corner cells that the capture screen and the area editor work on.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace palomir {

/// Two corner cells, both included, and the one the player moves. Steps are entered relative
/// to the camera's heading and turned into the world's axes.
struct RegionSelection {
    /// A new selection reaches this far from the player's cell on every side (7 × 7 × 7).
    static constexpr int START_REACH = 3;

    std::array<glm::ivec3, 2> points{};
    int currentPoint = 0;

    /// Corners around the player's cell, floored; the second corner is the one moved first.
    void Open(glm::vec3 playerPosition);
    glm::ivec3 Min() const { return glm::min(points[0], points[1]); }
    glm::ivec3 Max() const { return glm::max(points[0], points[1]); }
    glm::ivec3 Size() const { return Max() - Min() + 1; }
    /// The middle of the box in world units (cells span x..x+1).
    glm::vec3 Center() const { return glm::vec3(Min() + Max() + 1) * 0.5f; }
    /// Each marker stands in the middle of its corner cell.
    glm::vec3 MarkerPosition(int point) const { return glm::vec3(points[point]) + 0.5f; }
    void SwapControllingPoint() { currentPoint = 1 - currentPoint; }

    /// A step `d` entered on the screen, turned by the camera's yaw (degrees) about the vertical
    /// axis and rounded to whole cells, halves to even.
    static glm::ivec3 TurnStep(glm::ivec3 d, float cameraYaw);
};

} // namespace palomir
