/*
 * Scans each column downward and stops at the first non-empty cell, giving its index in the
 * chunk's map.
 */
#include "voxel/mesh/TopMap.h"

namespace palomir {

std::array<uint16_t, 256> TopMap::Build(std::span<const CellWord> cells)
{
    std::array<uint16_t, 256> top{};
    const int height = static_cast<int>(cells.size() / 256);
    for (int k = 0; k < 256; ++k) {
        int index = k;
        for (int y = height - 1; y >= 0; --y) {
            const int cell = 256 * y + k;
            if (!Cell::IsEmpty(cells[static_cast<size_t>(cell)])) {
                index = 256 * y + k;
                break;
            }
        }
        // Fits 16 bits up to 256 layers: 256 * 255 + 255 = 65535.
        top[static_cast<size_t>(k)] = static_cast<uint16_t>(index);
    }
    return top;
}

} // namespace palomir
