/*
 * Holds one chunk's edited cells and creature pairs and converts both to and from the bytes of a
 * whole-world file. Live edits keep the cell list sorted and empty the matching cache, and the
 * next bake fills it again. Bulk merging instead goes through the unordered add, after which the
 * caller has to sort the list and mark it dirty. The readers append to the lists and stop at the
 * first damaged length, leaving what was read so far in place.
 */
#include "storage/legacy/ChunkData.h"

#include "storage/format/ByteCursor.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace palomir {

namespace {

// These values are the section's type byte in the file, so changing them would make existing
// worlds unreadable.
enum SectionType : uint8_t { CELLS = 0, SKIPPED = 1 };
// A skipped entry: 16 bytes, of which the 32-bit value at byte 12 counts the bytes that follow.
constexpr size_t SKIPPED_ENTRY_HEAD = 16;
constexpr size_t SKIPPED_LENGTH_AT = 12;
// A cell: facing, index, id. A creature: two integers.
constexpr size_t CELL_SIZE = 6;
constexpr size_t CREATURE_SIZE = 8;

bool ByIndex(const SporadicBlock& a, const SporadicBlock& b)
{
    return a.index < b.index;
}

} // namespace

void ChunkData::Add(SporadicBlock block)
{
    // The binary search needs the list in ascending index order. With indexes 3, 8, 20, a block at
    // 8 replaces the second entry and one at 10 goes in before 20.
    auto at = std::lower_bound(sporadicBlocks.begin(), sporadicBlocks.end(), block, ByIndex);
    if (at != sporadicBlocks.end() && at->index == block.index) {
        *at = block;
    } else {
        sporadicBlocks.insert(at, block);
    }
    MarkBlockDataAsDirty();
}

// Searches from the front because the list may be unsorted here. It neither sorts nor empties the
// cache; `WorldData::MergeSnapshot` does both once after a run of calls.
void ChunkData::AddNonOrdered(SporadicBlock block)
{
    for (SporadicBlock& cell : sporadicBlocks) {
        if (cell.index == block.index) {
            cell = block;
            return;
        }
    }
    sporadicBlocks.push_back(block);
}

void ChunkData::DistinctBlock()
{
    std::unordered_set<int32_t> seen;
    // `insert` reports false in `second` for an index already seen, so the first entry with that
    // index survives.
    std::erase_if(sporadicBlocks,
                  [&seen](const SporadicBlock& cell) { return !seen.insert(cell.index).second; });
}

void ChunkData::SortBlock()
{
    // Indexes are unique once `DistinctBlock` has run; equal ones keep no particular order.
    std::sort(sporadicBlocks.begin(), sporadicBlocks.end(), ByIndex);
}

void ChunkData::AddCreature(Creature creature)
{
    bindingCreature.push_back(creature);
    MarkCreatureDataAsDirty();
}

void ChunkData::RemoveCreature(Creature creature)
{
    const auto at = std::find(bindingCreature.begin(), bindingCreature.end(), creature);
    if (at != bindingCreature.end()) {
        bindingCreature.erase(at);
    }
    MarkCreatureDataAsDirty();
}

const std::vector<uint8_t>& ChunkData::BakedBytesBlockData()
{
    // Empty can stand for "dirty" because a baked section is at least five bytes long, the type
    // and the count, even without cells.
    if (!bakedBytesBlockData.empty()) {
        return bakedBytesBlockData;
    }
    // Has to happen before the count is written, or the count would not match the cells that
    // follow. It shortens the live list too, not only the output.
    std::erase_if(sporadicBlocks, [](const SporadicBlock& cell) {
        return cell.index >= SporadicBlock::CELLS_PER_CHUNK;
    });
    auto& out = bakedBytesBlockData;
    // Type byte, count, then six bytes a cell: two cells take 17 bytes.
    out.reserve(1 + 4 + CELL_SIZE * sporadicBlocks.size());
    ByteCursor::Write<uint8_t>(out, CELLS);
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(sporadicBlocks.size()));
    for (const SporadicBlock& cell : sporadicBlocks) {
        ByteCursor::Write<uint8_t>(out, cell.direction);
        ByteCursor::Write<int32_t>(out, cell.index);
        ByteCursor::Write<uint8_t>(out, cell.blockID);
    }
    return out;
}

const std::vector<uint8_t>& ChunkData::BakedBytesCreatureObject()
{
    // The same empty-means-dirty rule: even with no creatures the baked form holds a four-byte
    // count.
    if (!bakedBytesCreatureObject.empty()) {
        return bakedBytesCreatureObject;
    }
    auto& out = bakedBytesCreatureObject;
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(bindingCreature.size()));
    for (const auto& [first, second] : bindingCreature) {
        ByteCursor::Write<int32_t>(out, first);
        ByteCursor::Write<int32_t>(out, second);
    }
    return out;
}

// Several cell sections add up in file order. After a false result the chunk is half filled;
// `WorldData::ParseData` throws it away.
bool ChunkData::ReadBlockData(std::span<const uint8_t> data)
{
    ByteCursor cursor(data);
    while (cursor.Remaining() > 0) {
        const uint8_t type = cursor.Read<uint8_t>();
        if (type == CELLS) {
            const int32_t count = cursor.Read<int32_t>();
            // Checked before the loop, so a damaged count cannot make the list grow past what the
            // data holds: a count of 1000 needs 6000 bytes left.
            if (count < 0 || !cursor.Has(static_cast<size_t>(count) * CELL_SIZE)) {
                return false;
            }
            for (int32_t i = 0; i < count; ++i) {
                SporadicBlock cell;
                cell.direction = cursor.Read<uint8_t>();
                cell.index = cursor.Read<int32_t>();
                cell.blockID = cursor.Read<uint8_t>();
                sporadicBlocks.push_back(cell);
            }
        } else if (type == SKIPPED) {
            const int32_t count = cursor.Read<int32_t>();
            for (int32_t i = 0; i < count && cursor.Ok(); ++i) {
                const auto head = cursor.Take(SKIPPED_ENTRY_HEAD);
                if (head.empty()) {
                    return false;
                }
                int32_t length = 0;
                // Copied rather than cast, since the entry may start at an address not aligned for
                // a 32-bit integer.
                std::memcpy(&length, head.data() + SKIPPED_LENGTH_AT, sizeof(length));
                // An entry with length 10 takes 26 bytes in total; length 0 is valid and leaves
                // just the head.
                if (length < 0 || cursor.Take(static_cast<size_t>(length)).size() !=
                                      static_cast<size_t>(length)) {
                    return false;
                }
            }
        }
        // Catches a count cut short in a skipped section, whose loop would simply not run.
        if (!cursor.Ok()) {
            return false;
        }
    }
    return true;
}

bool ChunkData::ReadCreatureData(std::span<const uint8_t> data)
{
    ByteCursor cursor(data);
    // Empty data is valid and means no creatures. A group of two pairs takes 4 + 2 * 8 = 20 bytes.
    while (cursor.Remaining() > 0) {
        const int32_t count = cursor.Read<int32_t>();
        if (count < 0 || !cursor.Has(static_cast<size_t>(count) * CREATURE_SIZE)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            const int32_t first = cursor.Read<int32_t>();
            const int32_t second = cursor.Read<int32_t>();
            bindingCreature.emplace_back(first, second);
        }
    }
    return cursor.Ok();
}

} // namespace palomir
