// One edited cell of a whole-file world.
#pragma once

#include "voxel/cell/CellWord.h"

#include <cstdint>

namespace palomir {

/// One edited cell as whole-file worlds and their change logs store it: facing, cell index in
/// the chunk (z + 16x + 256y) and the low 8 bits of the block id.
struct SporadicBlock {
    /// Whole-file worlds have chunks 90 cells high: indexes 0 to 23039.
    static constexpr int CELLS_PER_CHUNK = 16 * 16 * 90;

    uint8_t direction = 0;
    int32_t index = 0;
    uint8_t blockID = 0;

    bool IsInChunk() const { return index >= 0 && index < CELLS_PER_CHUNK; }
    /// The cell word the entry stands for, as laid over generated terrain.
    CellWord Word() const
    {
        return static_cast<CellWord>(blockID | (direction << Cell::DIRECTION_OFFSET_BIT));
    }
    bool operator==(const SporadicBlock&) const = default;
};

} // namespace palomir
