// The vertex format of chunk meshes, as the voxel shader reads it.
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>

namespace palomir {

/// One chunk-mesh vertex in 16 bytes. Fields, in order:
/// - `x`, `y`, `z`: chunk-local position in 1/256 of a cell (unsigned 8.8 fixed point), so a
///   chunk 128 cells high fits; add the chunk's origin.
/// - `u`, `v`: block-atlas coordinate, normalised over 0..65535 (v = 1 at the atlas's top).
/// - `ao`: ambient occlusion 0..16, 16 open; the shader's factor is ao / 16.
/// - `light`: block light 0..15; the shader's factor is light / 16, combined with the day's
///   ambient colour (there is no sky light).
/// - `normal`: the face's outward direction in the world's face order (0 +z, 1 +x, 2 -z,
///   3 -x, 4 top, 5 bottom), for shading faces by direction; 6 for faces without one (plants).
/// - `spare`: 0.
struct PackedVertex {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t z = 0;
    uint16_t u = 0;
    uint16_t v = 0;
    uint8_t ao = 0;
    uint8_t light = 0;
    uint8_t normal = 0;
    uint8_t spare = 0;
    uint16_t pad = 0;

    static constexpr float POSITION_SCALE = 256.0f;
    static constexpr float UV_SCALE = 65535.0f;
    static constexpr uint8_t NO_NORMAL = 6;

    /// A chunk-local coordinate in cells as `x`, `y` or `z`: clamped into the field, to the
    /// nearest step, halves up (the value is never negative by then).
    static uint16_t PackPosition(float cells)
    {
        const float scaled = std::clamp(cells * POSITION_SCALE, 0.0f, 65535.0f);
        return static_cast<uint16_t>((static_cast<int>(2.0f * scaled) + 1) / 2);
    }
    /// An atlas coordinate 0..1 as `u` or `v`, rounded the same way.
    static uint16_t PackUv(float uv)
    {
        const float scaled = std::clamp(uv, 0.0f, 1.0f) * UV_SCALE;
        return static_cast<uint16_t>((static_cast<int>(2.0f * scaled) + 1) / 2);
    }
    /// `normal` for a face of a block's mesh: its index in the mesh (0..3 the sides in the
    /// world's order, 4 top, 5 bottom) turned by the block's `facing` quarter turns; NO_NORMAL
    /// when the face's own normal is not along an axis.
    static uint8_t NormalOf(glm::vec3 faceNormal, int faceIndex, int facing)
    {
        const glm::vec3 n = glm::abs(faceNormal);
        if (std::max({n.x, n.y, n.z}) < AXIS_ALIGNED) {
            return NO_NORMAL;
        }
        return static_cast<uint8_t>(faceIndex < 4 ? (faceIndex + facing) % 4 : faceIndex);
    }

    bool operator==(const PackedVertex&) const = default;

private:
    /// A face normal at least this close to an axis counts as along it.
    static constexpr float AXIS_ALIGNED = 0.99f;
};
static_assert(sizeof(PackedVertex) == 16, "the shader reads 16-byte vertices");

} // namespace palomir
