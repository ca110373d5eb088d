// Where a character's pool of box colliders goes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "voxel/cell/CellWord.h"

namespace palomir {

class BlockPallete;

/// Characters collide with a small pool of boxes placed on the hit boxes of the blocks around
/// them, rebuilt when they change cell or a block changes nearby. This places them; the pool's
/// owner moves its colliders to the result.
class CharacterBoxes {
public:
    /// The budget a character's pool holds.
    static constexpr int DEFAULT_BUDGET = 48;
    /// A change this close (squared distance) rebuilds a pool.
    static constexpr float REBUILD_SQUARED_DISTANCE = 10.0f;

    /// A world-space box collider.
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };

    /// The word of a loaded cell, or nothing.
    using CellLookup = std::function<std::optional<CellWord>(glm::ivec3)>;

    /// Every box of every colliding block among the candidates, in candidate order, up to the
    /// budget; each cell counts once and walk-through blocks give none.
    static std::vector<Box> Place(std::span<const glm::ivec3> candidates, int chunkHeight,
                                  const CellLookup& lookup, const BlockPallete& palette,
                                  int budget = DEFAULT_BUDGET);
    /// Whether a block change at `changed` concerns a character at `position`; the zero vector
    /// stands for a change anywhere.
    static bool IsNear(glm::vec3 position, glm::vec3 changed);
};

} // namespace palomir
