// The decoration of hint blocks: an arrow toward the cell's destination.
#pragma once

#include "platform/Scene.h"
#include "voxel/palette/BlockVisual.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace palomir {

/// Builds one arrow at each hint block, pointing along its stored direction and stretched to
/// its distance, visible while a hint runs, and enters the arrow into the hint button's table.
/// Main thread only.
class HintVisual : public BlockVisual {
public:
    struct Arrow {
        /// Euler angles in degrees: (2 × pitch byte, 2 × yaw byte, 0).
        glm::vec3 euler{0.0f};
        /// How far the arrow reaches: the distance byte.
        float length = 0.0f;
        /// The arrow's reach in whole cells.
        glm::ivec3 offset{0};
    };

    /// The arrow of hint bytes (distance, pitch / 2, yaw / 2); nothing for fewer than 3 bytes.
    static std::optional<Arrow> ArrowOf(std::span<const uint8_t> bytes);

    void OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                        std::span<const int> blocksPos) const override;

    /// An arrow of length 1 along +z with a `HintInstance`.
    SceneObject::Template arrowTemplate;
};

} // namespace palomir
