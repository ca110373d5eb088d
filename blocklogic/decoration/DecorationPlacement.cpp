/*
 * Works out where a decoration stands in its chunk and which way it faces, from the cell's index
 * and its stored word. Of fills in both, and the other methods apply the facing to offsets and
 * rotations.
 */
#include "blocklogic/decoration/DecorationPlacement.h"

#include "voxel/cell/CellWord.h"
#include "voxel/palette/VertData.h"
#include "voxel/world/Chunk.h"

namespace palomir {

namespace {

constexpr int CHUNK_SIDE = 16;
constexpr int LAYER = CHUNK_SIDE * CHUNK_SIDE;
constexpr int FACING_SHIFT = 14;
constexpr int FACING_MASK = 3;

} // namespace

DecorationPlacement DecorationPlacement::Of(const Chunk& chunk, int index)
{
    DecorationPlacement cell;
    // Index 1313 gives x = 33 / 16 = 2, y = 1313 / 256 = 5 and z = 1313 % 16 = 1.
    cell.local = {index % LAYER / CHUNK_SIDE, index / LAYER, index % CHUNK_SIDE};
    const auto cells = chunk.Cells();
    // An index outside the cells keeps the default facing.
    if (index >= 0 && static_cast<size_t>(index) < cells.size()) {
        // The facing is in bits 14 and 15, so 0x8005 gives 2.
        cell.facing = (cells[static_cast<size_t>(index)] >> FACING_SHIFT) & FACING_MASK;
    }
    return cell;
}

glm::quat DecorationPlacement::Turn() const
{
    return VertData::EULER_DIRECTIONS[static_cast<size_t>(facing)];
}

glm::vec3 DecorationPlacement::TurnedOffset(glm::vec3 offset) const
{
    // Turning about the cell's centre, not its corner, keeps the offset within the same cell.
    return glm::vec3(local) + CENTRE + Turn() * (offset - CENTRE);
}

glm::quat DecorationPlacement::TurnThen(float yawDegrees) const
{
    return Turn() * glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace palomir
