/*
 * Keeps a log of changed cells grouped by chunk, and turns it into bytes and back. The chunks sit
 * in a vector that holds their order, while a map from chunk key to vector position makes lookup
 * quick; whatever adds or drops a chunk has to update both. AddBlock takes in single cells and
 * MergeFrom goes through it, while the byte constructor fills the two containers directly.
 * FromBytes decompresses first and then hands over to that constructor, which reads the layout
 * that Bake writes.
 */
#include "storage/legacy/WorldSnapshot.h"

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Log.h"
#include "storage/format/ByteCursor.h"

#include <algorithm>
#include <stdexcept>

namespace palomir {

namespace {

// Each cell: id, index, facing.
constexpr size_t CELL_SIZE = 6;

// Its own type lets the constructor log a short cell list with the bare message, without the
// prefix that other errors get.
class Truncated : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

WorldSnapshot::WorldSnapshot(std::span<const uint8_t> decompressedData)
{
    if (decompressedData.empty() || decompressedData[0] == 0) {
        return;
    }
    const size_t sectionCount = decompressedData[0];
    try {
        ByteCursor head(decompressedData.subspan(1));
        const int32_t declared = head.Read<int32_t>();
        // One count byte is followed by a 4-byte length per section, so with 1 section the cells
        // start at byte 5 and with 3 at byte 13. Only the first section is read.
        const size_t start = 1 + 4 * sectionCount;
        if (!head.Ok() || decompressedData.size() < start) {
            throw std::runtime_error("the section table runs past the end");
        }
        if (declared < 0) {
            throw std::runtime_error("a negative section length");
        }
        // A file cut short keeps the chunks that are whole.
        const size_t length =
            std::min(static_cast<size_t>(declared), decompressedData.size() - start);
        ByteCursor cursor(decompressedData.subspan(start, length));
        while (cursor.Remaining() > 0) {
            const int32_t key = cursor.Read<int32_t>();
            const int32_t count = cursor.Read<int32_t>();
            if (!cursor.Ok()) {
                throw std::runtime_error("a chunk's key or count runs past the end");
            }
            // Dividing keeps the check free of overflow, and it runs before the cells are
            // allocated: 20 bytes left allow 20 / 6 = 3 cells, so a count of 4 stops here.
            if (count < 0 || static_cast<size_t>(count) > cursor.Remaining() / CELL_SIZE) {
                throw Truncated("Data truncated. Not enough data to read record");
            }
            if (chunkSlots.contains(key)) {
                throw std::runtime_error("the chunk " + std::to_string(key) + " occurs twice");
            }
            Cells cells(static_cast<size_t>(count));
            for (SporadicBlock& cell : cells) {
                cell.blockID = cursor.Read<uint8_t>();
                cell.index = cursor.Read<int32_t>();
                cell.direction = cursor.Read<uint8_t>();
            }
            // The size before the append is the position the new chunk is about to get.
            chunkSlots.emplace(key, unbakedModifiedBlock.size());
            unbakedModifiedBlock.emplace_back(key, std::move(cells));
        }
    } catch (const Truncated& error) {
        Log::Error("{}", error.what());
    } catch (const std::exception& error) {
        Log::Error("Error unbaking block data: {}", error.what());
    }
}

std::optional<WorldSnapshot> WorldSnapshot::FromBytes(std::span<const uint8_t> rawData)
{
    if (rawData.empty()) {
        Log::Error("Failed to download snapshot data");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = ByteEncoder::Decompress(rawData);
    } catch (const std::exception&) {
        bytes.reset();
    }
    if (!bytes) {
        Log::Error("Snapshot data is corrupted");
        return std::nullopt;
    }
    return WorldSnapshot(*bytes);
}

WorldSnapshot::Cells& WorldSnapshot::ChunkCells(int32_t key)
{
    const auto [slot, added] = chunkSlots.try_emplace(key, unbakedModifiedBlock.size());
    if (added) {
        unbakedModifiedBlock.emplace_back(key, Cells{});
    }
    return unbakedModifiedBlock[slot->second].second;
}

void WorldSnapshot::AddBlock(ChunkCoord chunk, SporadicBlock block)
{
    Cells& cells = ChunkCells(chunk.GetContiguousIndex());
    for (SporadicBlock& cell : cells) {
        if (cell.index == block.index) {
            cell = block;
            return;
        }
    }
    cells.push_back(block);
    ++modified_count;
}

void WorldSnapshot::MergeFrom(const WorldSnapshot& newer)
{
    for (const auto& [key, cells] : newer.unbakedModifiedBlock) {
        const ChunkCoord chunk = ChunkCoord::FromContiguousIndex(key);
        for (const SporadicBlock& cell : cells) {
            AddBlock(chunk, cell);
        }
    }
}

void WorldSnapshot::RemoveSent(const WorldSnapshot& sent)
{
    int removed = 0;
    for (const auto& [key, sentCells] : sent.unbakedModifiedBlock) {
        const auto slot = chunkSlots.find(key);
        if (slot == chunkSlots.end()) {
            continue;
        }
        Cells& cells = unbakedModifiedBlock[slot->second].second;
        for (const SporadicBlock& cell : sentCells) {
            // A cell edited again after the send no longer equals the sent one, so it stays in the
            // log.
            const auto at = std::find(cells.begin(), cells.end(), cell);
            if (at != cells.end()) {
                cells.erase(at);
                ++removed;
            }
        }
    }
    // Dropping emptied chunks moves the later ones forward, so the stored positions are rebuilt
    // from scratch.
    std::erase_if(unbakedModifiedBlock, [](const auto& chunk) { return chunk.second.empty(); });
    chunkSlots.clear();
    for (size_t i = 0; i < unbakedModifiedBlock.size(); ++i) {
        chunkSlots.emplace(unbakedModifiedBlock[i].first, i);
    }
    // The byte constructor does not count the cells it loads, so more can be removed here than the
    // count holds; it stops at 0.
    modified_count = std::max(0, modified_count - removed);
}

void WorldSnapshot::Reset()
{
    unbakedModifiedBlock.clear();
    chunkSlots.clear();
    modified_count = 0;
}

// One chunk with 2 cells gives 4 + 4 + 2 * 6 = 20 bytes of section and 25 in all; an empty log
// still gives the 5 header bytes.
std::vector<uint8_t> WorldSnapshot::Bake() const
{
    std::vector<uint8_t> section;
    for (const auto& [key, cells] : unbakedModifiedBlock) {
        ByteCursor::Write<int32_t>(section, key);
        ByteCursor::Write<int32_t>(section, static_cast<int32_t>(cells.size()));
        for (const SporadicBlock& cell : cells) {
            ByteCursor::Write<uint8_t>(section, cell.blockID);
            ByteCursor::Write<int32_t>(section, cell.index);
            ByteCursor::Write<uint8_t>(section, cell.direction);
        }
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 + section.size());
    ByteCursor::Write<uint8_t>(bytes, 1);
    ByteCursor::Write<int32_t>(bytes, static_cast<int32_t>(section.size()));
    bytes.insert(bytes.end(), section.begin(), section.end());
    return bytes;
}

} // namespace palomir
