// Two-cell blocks whose second cell is empty, cleared when a chunk is populated.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "voxel/cell/CellWord.h"

namespace palomir {

/// Some blocks reach into a second cell (a door's upper half). A block whose second cell lies in
/// the same chunk and holds nothing is a left-over and becomes edited air; one whose second cell
/// lies in a side chunk, or above or below the column, is kept.
class CompanionCheck {
public:
    /// `ids[k]` reaches the cell `offsets[f][k]` index steps away when it faces f. Cells are
    /// visited in index order, so a cleared block can leave a later one without its companion.
    /// Nothing is reported to storage.
    static void Run(std::span<CellWord> cells, std::span<const int> ids,
                    const std::array<std::vector<int>, 4>& offsets);
};

} // namespace palomir
