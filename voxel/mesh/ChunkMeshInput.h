// The copies a mesh job works on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "voxel/cell/CellWord.h"

namespace palomir {

/// A chunk's cells and light with a one-cell border taken from its eight neighbours, copied on
/// the main thread when a build is scheduled, so the job never touches live maps. Only the
/// border cells of the neighbours are copied.
class ChunkMeshInput {
public:
    /// Cells per side of the padded layers: the chunk's 16 and a border cell each side.
    static constexpr int PADDED = 18;
    static constexpr int PADDED_LAYER = PADDED * PADDED;

    /// Where the copies come from. Neighbours are named by direction: T is +z, B is -z, L is
    /// -x, R is +x. A map that is missing (empty) is replaced by the chunk's own map.
    struct Sources {
        std::span<const CellWord> cells;
        std::span<const uint8_t> light;
        std::span<const CellWord> tl, t, tr, l, r, bl, b, br;
        std::span<const uint8_t> lightT, lightL, lightR, lightB;
    };

    void CopyFrom(const Sources& sources, int height);

    int Height() const { return height; }
    /// The padded index of a chunk-local cell, x and z in -1..16.
    static constexpr int Index(int x, int y, int z)
    {
        return (z + 1) + PADDED * (x + 1) + PADDED_LAYER * y;
    }
    CellWord Word(int x, int y, int z) const { return cells[static_cast<size_t>(Index(x, y, z))]; }
    uint8_t Light(int x, int y, int z) const { return light[static_cast<size_t>(Index(x, y, z))]; }
    /// The padded words, for stepping by index: +1 is +z, +PADDED is +x, +PADDED_LAYER is +y.
    const CellWord* Words() const { return cells.data(); }
    /// Whether layer y holds any block of its own.
    bool LayerUsed(int y) const { return layerUsed[static_cast<size_t>(y)] != 0; }

private:
    int height = 0;
    std::vector<CellWord> cells;
    std::vector<uint8_t> light;
    std::vector<uint8_t> layerUsed;
};

} // namespace palomir
