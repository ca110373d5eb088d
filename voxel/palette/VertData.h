// One vertex of a block mesh, and the four facing turns that every block shares.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace palomir {

/// A vertex of a block mesh in the unturned block's own space (the cell spans 0 to 1).
struct VertData {
    glm::vec3 position{0.0f};
    /// 0 to 1 across one atlas cell, (0, 0) at its bottom left; the tile itself fills the
    /// cell's middle half (`BlockShapes::TILE_INSET`).
    glm::vec2 uv{0.0f};
    /// Offsets from the block's cell to the cells that darken this vertex: the diagonal cell
    /// of the corner and its two edge neighbours, all on the face's outer side.
    glm::ivec3 corner{0};
    glm::ivec3 side1{0};
    glm::ivec3 side2{0};
    /// A label only; nothing reads it.
    uint8_t direction = 0;

    /// Facing f as Euler angles in degrees: f quarter turns about y.
    static const std::array<glm::vec3, 4> DIRECTIONS;
    /// The same turns as rotations; facing 1 carries +z onto +x and +x onto -z.
    static const std::array<glm::quat, 4> EULER_DIRECTIONS;
    /// Where each facing carries +z.
    static const std::array<glm::ivec3, 4> FORWARD_DIRECTIONS;
    /// The point blocks turn about.
    static constexpr glm::vec3 CENTRE{0.5f, 0.5f, 0.5f};

    /// The position turned by facing `direction` (0 to 3) about the cell centre.
    glm::vec3 GetAndRotate(int direction) const;
    /// A whole-cell offset turned by facing `facing` (0 to 3), each component rounded to the
    /// nearest cell, halves to even.
    static glm::ivec3 RotateOffset(glm::ivec3 offset, int facing);
    /// Occlusion offsets are turned by the mesh job itself, so the corner comes back as it is.
    static glm::ivec3 GetAndRotateCorner(glm::ivec3 corner, int direction) { return corner; }
};

} // namespace palomir
