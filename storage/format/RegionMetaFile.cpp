/*
 * Turns a region's metadata from bytes into a list of chunks and back, and merges edits into that
 * list one chunk at a time. Reading refuses input whose stated length differs from its real one.
 * Merging works on the list in memory, and writing leaves out chunks that hold no cells.
 */
#include "storage/format/RegionMetaFile.h"

#include "storage/format/ByteCursor.h"

#include <algorithm>

namespace palomir {

namespace {

// Eight bytes of time and four of length. Write also relies on this layout when it patches the
// length at offset 8.
constexpr size_t HEADER_BYTES = 12;

} // namespace

std::optional<RegionMetaFile> RegionMetaFile::Read(std::span<const uint8_t> bytes)
{
    ByteCursor cursor(bytes);
    RegionMetaFile file;
    file.time = cursor.Read<int64_t>();
    const auto rest = cursor.Read<int32_t>();
    // Ok is tested first because the subtraction is unsigned and would wrap for fewer than 12
    // bytes. A 40-byte input must state 28.
    if (!cursor.Ok() || rest < 0 || static_cast<size_t>(rest) != bytes.size() - HEADER_BYTES) {
        return std::nullopt;
    }
    while (cursor.Ok() && !cursor.AtEnd()) {
        ChunkMeta chunk;
        chunk.chunkKey = cursor.Read<int64_t>();
        const auto count = cursor.Read<uint16_t>();
        for (int i = 0; i < count && cursor.Ok(); ++i) {
            CellMeta cell;
            cell.index = cursor.Read<uint16_t>();
            const auto length = cursor.Read<uint16_t>();
            const auto data = cursor.Take(length);
            cell.data.assign(data.begin(), data.end());
            chunk.cells.push_back(std::move(cell));
        }
        file.chunks.push_back(std::move(chunk));
    }
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    return file;
}

std::vector<uint8_t> RegionMetaFile::Write() const
{
    std::vector<uint8_t> out;
    ByteCursor::Write<int64_t>(out, time);
    ByteCursor::Write<int32_t>(out, 0);
    for (const auto& chunk : chunks) {
        if (chunk.cells.empty()) {
            continue;
        }
        ByteCursor::Write<int64_t>(out, chunk.chunkKey);
        CommitFormat::WriteCells(out, chunk.cells);
    }
    // The length is known only once the chunks are written, so the zero above holds its place.
    ByteCursor::Patch<int32_t>(out, 8, static_cast<int32_t>(out.size() - HEADER_BYTES));
    return out;
}

void RegionMetaFile::Apply(const ChunkMeta& edit)
{
    auto chunk = std::find_if(chunks.begin(), chunks.end(),
                              [&](const ChunkMeta& c) { return c.chunkKey == edit.chunkKey; });
    if (chunk == chunks.end()) {
        // An edit that only removes cells leaves this new chunk empty, and Write then skips it.
        chunks.push_back({edit.chunkKey, {}});
        chunk = chunks.end() - 1;
    }
    auto& cells = chunk->cells;
    for (const auto& change : edit.cells) {
        auto cell = std::find_if(cells.begin(), cells.end(),
                                 [&](const CellMeta& c) { return c.index == change.index; });
        if (change.data.empty()) {
            if (cell != cells.end()) {
                cells.erase(cell);
            }
        } else if (cell != cells.end()) {
            cell->data = change.data;
        } else {
            cells.push_back(change);
        }
    }
}

} // namespace palomir
