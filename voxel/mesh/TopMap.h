// The highest occupied cell of each column, for snow.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "voxel/cell/CellWord.h"

namespace palomir {

/// Per column k = z + 16x, the cell index of its highest non-empty cell (air written by an
/// edit counts as empty). A column with nothing in it answers its bottom cell.
class TopMap {
public:
    static std::array<uint16_t, 256> Build(std::span<const CellWord> cells);
};

} // namespace palomir
