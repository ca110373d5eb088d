// Items that place several blocks at once: doors, and other objects of more than one cell.
#pragma once

#include "actors/items/FunctionalItem.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace palomir {

/// Places its blocks around one origin, turned to the camera's facing, all or none: every
/// target cell must be inside the world's height, in a loaded chunk and replaceable. One unit
/// is spent per structure.
class BlockGroupSpawner : public FunctionalItem {
public:
    /// Stacks above this refill on their own.
    static constexpr int AUTO_REFILL_ABOVE = 50;

    struct Entry {
        /// From the origin, before the turn.
        glm::ivec3 offset{0};
        int blockType = 0;
        /// Quarter turns added to the camera's facing; only the low two bits count.
        uint8_t turn = 0;
    };

    int maxStack = 5;
    std::vector<Entry> blocks;

    int MaxStack() const override { return maxStack; }
    bool IsAutoRefill() const override { return MaxStack() > AUTO_REFILL_ABOVE; }
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;

    /// Places the structure with its origin chosen from `pos` and `lastPos` and the camera
    /// facing `facing` (0-3), spending through the inventory. True when it was placed.
    bool Place(glm::vec3 pos, glm::ivec3 lastPos, uint8_t facing) const;
    /// The cell an entry lands in from `origin` for a facing.
    static glm::ivec3 TargetCell(glm::ivec3 origin, glm::ivec3 offset, uint8_t facing);
};

} // namespace palomir
