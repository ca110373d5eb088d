#include "voxel/world/CompanionCheck.h"

#include "voxel/cell/CellIndex.h"

namespace palomir {
namespace {

constexpr int WIDTH = CellIndex::WIDTH;
constexpr int HALF_WIDTH = WIDTH / 2;

/// The one of v + 16k that lies in -8..7.
int Centred(int v)
{
    return ((v % WIDTH) + WIDTH + HALF_WIDTH) % WIDTH - HALF_WIDTH;
}

/// The cell step of an index offset: a step along z, x and y packed as z + 16x + 256y, each
/// part small. An index offset alone would wrap at the chunk's sides into the wrong cell.
glm::ivec3 StepOf(int offset)
{
    const int dz = Centred(offset);
    const int rest = (offset - dz) / WIDTH;
    const int dx = Centred(rest);
    return {dx, (rest - dx) / WIDTH, dz};
}

} // namespace

void CompanionCheck::Run(std::span<CellWord> cells, std::span<const int> ids,
                         const std::array<std::vector<int>, 4>& offsets)
{
    if (ids.empty()) {
        return;
    }
    const int height = static_cast<int>(cells.size()) / CellIndex::LAYER;
    for (size_t i = 0; i < cells.size(); ++i) {
        const CellWord w = cells[i];
        const int id = w & Cell::BLOCK_ID_MASK;
        if (id < 1 || id > Cell::MAX_BLOCK_ID) {
            continue;
        }
        const std::vector<int>& facingOffsets = offsets[static_cast<size_t>(w >> 14)];
        for (size_t k = 0; k < ids.size() && k < facingOffsets.size(); ++k) {
            if (ids[k] != id) {
                continue;
            }
            const glm::ivec3 c =
                CellIndex::ConvertTo3DIndex(static_cast<int>(i)) + StepOf(facingOffsets[k]);
            if (c.y < 0 || c.y >= height) {
                continue; // beyond the map: the next entry of the id decides
            }
            if (c.x >= 0 && c.x < WIDTH && c.z >= 0 && c.z < WIDTH &&
                (cells[static_cast<size_t>(CellIndex::ConvertTo1DIndex(c))] & 0x7FFF) == 0) {
                cells[i] = Cell::CHANGED_ZERO;
            }
            break;
        }
    }
}

} // namespace palomir
