/*
 * Turns the selected box of world cells into a trimmed blueprint and packs that as file bytes.
 * `Open` and an accepted `Move` change the selection first and then read the whole box again, so
 * the blueprint follows the corners. A refused move leaves both as they were. `Pack` works on a
 * named copy, so the kept blueprint stays unnamed and can be packed again.
 */
#include "blueprints/capture/RegionCapture.h"

#include <cstdlib>

#include "voxel/cell/CellWord.h"

namespace palomir {
namespace {

/// The cell order of blueprints, z innermost, in the width of an index.
size_t CellIndex(glm::ivec3 p, glm::ivec3 size)
{
    // In a box of size (2, 3, 4), cell (1, 2, 3) gets 3 + 4 * (2 + 3 * 1) = 23, the last of 24.
    // Each factor is widened before it is multiplied.
    return static_cast<size_t>(p.z) +
           static_cast<size_t>(size.z) *
               (static_cast<size_t>(p.y) + static_cast<size_t>(size.y) * static_cast<size_t>(p.x));
}

} // namespace

void RegionCapture::Open(glm::vec3 playerPosition, const CellReader& read)
{
    selection.Open(playerPosition);
    Recompute(read);
}

bool RegionCapture::Move(glm::ivec3 d, float cameraYaw, int chunkHeight, const CellReader& read)
{
    glm::ivec3& corner = selection.points[selection.currentPoint];
    const glm::ivec3& other = selection.points[1 - selection.currentPoint];
    // The height test takes the step as entered, before the turn.
    const int height = corner.y + d.y;
    // Both limits are allowed heights: a chunk height of 128 lets the corner stand at 2 to 126.
    // The turn is about the vertical axis, so it leaves `d.y` alone.
    if (height < HEIGHT_MARGIN || height > chunkHeight - HEIGHT_MARGIN) {
        return false;
    }
    glm::ivec3 step = RegionSelection::TurnStep(d, cameraYaw);
    for (int axis = 0; axis < 3; ++axis) {
        const int apart = std::abs(corner[axis] - other[axis]);
        const int after = std::abs(corner[axis] + step[axis] - other[axis]);
        // With the other corner at 0 and this one at -51, a step of -1 would part them further and
        // becomes +1. At 51, a step of -1 brings them closer and stays.
        if (apart > FAR_APART && after >= apart) {
            step[axis] = std::abs(step[axis]);
        }
    }
    const glm::ivec3 moved = corner + step;
    // Both corners count, so 254 cells apart is a side of 255 and still fits.
    const glm::ivec3 side = glm::abs(moved - other) + 1;
    if (side.x > MAX_SIDE || side.y > MAX_SIDE || side.z > MAX_SIDE) {
        return false;
    }
    // `corner` refers into `selection`, so `Recompute` already sees the new box.
    corner = moved;
    Recompute(read);
    return true;
}

void RegionCapture::Recompute(const CellReader& read)
{
    blueprint = Trim(read, selection.Min(), selection.Size());
}

BluePrint RegionCapture::Trim(const CellReader& read, glm::ivec3 min, glm::ivec3 size)
{
    const auto count = static_cast<size_t>(size.x) * size.y * size.z;
    std::vector<uint16_t> box(count, 0);
    // Inverted bounds: the first block sets both, and `hi` stays at -1 when there is none.
    glm::ivec3 lo(size);
    glm::ivec3 hi(-1);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const uint16_t word = read(min + glm::ivec3(x, y, z));
                // Air keeps no edit bit, and free objects are no blocks.
                if (Cell::BlockId(word) == 0) {
                    continue;
                }
                box[CellIndex({x, y, z}, size)] = word;
                lo = glm::min(lo, glm::ivec3(x, y, z));
                hi = glm::max(hi, glm::ivec3(x, y, z));
            }
        }
    }
    if (hi.x < 0) {
        return BluePrint::FromCells("", glm::ivec3(0), {});
    }
    // Blocks from x 2 to x 5 give a side of 4.
    const glm::ivec3 tight = hi - lo + 1;
    std::vector<uint16_t> cells(static_cast<size_t>(tight.x) * tight.y * tight.z, 0);
    for (int x = 0; x < tight.x; ++x) {
        for (int y = 0; y < tight.y; ++y) {
            for (int z = 0; z < tight.z; ++z) {
                const glm::ivec3 p = lo + glm::ivec3(x, y, z);
                // The two arrays have different strides, so each index needs its own size.
                cells[CellIndex({x, y, z}, tight)] = box[CellIndex(p, size)];
            }
        }
    }
    return BluePrint::FromCells("", tight, std::move(cells));
}

std::string RegionCapture::LimitName(std::string_view name)
{
    if (name.size() <= MAX_NAME_BYTES) {
        return std::string(name);
    }
    // The name is longer than the limit, so the byte at `end` exists. A three-byte character
    // starting at byte 171 moves the cut back to 171 and is dropped whole.
    size_t end = MAX_NAME_BYTES;
    // Back off continuation bytes (10xxxxxx) so the cut falls between characters.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(name.substr(0, end));
}

std::optional<std::vector<uint8_t>> RegionCapture::Pack(std::string_view name, int32_t category,
                                                        glm::ivec3 snapAngle) const
{
    const std::string limited = LimitName(name);
    if (!HasBlocks() || limited.empty()) {
        return std::nullopt;
    }
    BluePrint packed = BluePrint::FromCells(limited, blueprint.size, blueprint.neoBlockMap);
    packed.category = category;
    packed.snapAngle = snapAngle;
    return packed.ToBytes();
}

} // namespace palomir
