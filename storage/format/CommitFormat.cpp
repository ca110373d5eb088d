/*
 * Packs a commit into two length-prefixed sections and unpacks it under strict checks. Write puts
 * a zero where each length belongs and patches it once the payload is there. Read first cuts out
 * both sections, then lets ReadBlocks and ReadMeta fill one Commit, each with a cursor that cannot
 * leave its own section. Any mismatch drops the whole commit.
 */
#include "storage/format/CommitFormat.h"

#include "storage/format/ByteCursor.h"

namespace palomir {

namespace {

constexpr uint8_t BLOCK_SECTION = 0;
constexpr uint8_t META_SECTION = 1;

// Each section: tag, then the 32-bit length of what follows.
std::optional<std::span<const uint8_t>> ReadSection(ByteCursor& cursor, uint8_t tag)
{
    // On empty input Read answers 0, which equals the block tag; the failed cursor is then caught
    // by the Ok check below.
    if (cursor.Read<uint8_t>() != tag) {
        return std::nullopt;
    }
    const auto length = cursor.Read<int32_t>();
    // The sign is tested before the cast, since -1 as size_t would become a huge length.
    if (!cursor.Ok() || length < 0 || !cursor.Has(static_cast<size_t>(length))) {
        return std::nullopt;
    }
    return cursor.Take(static_cast<size_t>(length));
}

// Reads what WriteCells writes. A length of 0 leaves the cell's data empty, and a cursor that runs
// out ends the loop and gives false. Cells read before a fault stay in the list, so the caller
// must drop it.
bool ReadCells(ByteCursor& cursor, std::vector<CellMeta>& cells, int maxCells)
{
    const auto count = cursor.Read<uint16_t>();
    cells.reserve(count);
    for (int i = 0; i < count && cursor.Ok(); ++i) {
        CellMeta cell;
        cell.index = cursor.Read<uint16_t>();
        const auto length = cursor.Read<uint16_t>();
        const auto bytes = cursor.Take(length);
        if (!cursor.Ok() || cell.index >= maxCells) {
            return false;
        }
        cell.data.assign(bytes.begin(), bytes.end());
        cells.push_back(std::move(cell));
    }
    return cursor.Ok();
}

bool ReadBlocks(std::span<const uint8_t> payload, Commit& commit, int maxCells)
{
    ByteCursor cursor(payload);
    const auto count = cursor.Read<int32_t>();
    // Every record takes at least 10 bytes, which bounds a lying count before it allocates.
    if (!cursor.Ok() || count < 0 || static_cast<size_t>(count) > cursor.Remaining() / 10) {
        return false;
    }
    commit.chunks.resize(static_cast<size_t>(count));
    for (auto& chunk : commit.chunks) {
        chunk.chunkKey = cursor.Read<int64_t>();
        const auto words = cursor.Read<uint16_t>();
        // The count is in words of 2 bytes, so 3 words take 6 bytes. Widening to size_t first
        // leaves room for the largest count, 65535 words or 131070 bytes.
        const auto bytes = cursor.Take(size_t{words} * 2);
        if (!cursor.Ok() || words > maxCells) {
            return false;
        }
        chunk.words.resize(words);
        // A chunk may have no words, and then neither pointer need be valid for memcpy.
        if (!bytes.empty()) {
            std::memcpy(chunk.words.data(), bytes.data(), bytes.size());
        }
    }
    return cursor.AtEnd();
}

bool ReadMeta(std::span<const uint8_t> payload, Commit& commit, int maxCells)
{
    ByteCursor cursor(payload);
    const auto count = cursor.Read<int32_t>();
    // A region takes at least 8 bytes of key and 2 of length, so 25 remaining bytes allow a count
    // of 2 at most.
    if (!cursor.Ok() || count < 0 || static_cast<size_t>(count) > cursor.Remaining() / 10) {
        return false;
    }
    commit.regions.resize(static_cast<size_t>(count));
    for (auto& region : commit.regions) {
        region.regionKey = cursor.Read<int64_t>();
        const auto length = cursor.Read<uint16_t>();
        // The region gets its own cursor over just its bytes, so a wrong count inside it cannot
        // read into the next region.
        ByteCursor data(cursor.Take(length));
        if (!cursor.Ok()) {
            return false;
        }
        const auto chunks = data.Read<uint16_t>();
        region.chunks.resize(chunks);
        for (auto& chunk : region.chunks) {
            // A key cut short is not tested here: the cursor stays failed and ReadCells returns
            // false.
            chunk.chunkKey = data.Read<int64_t>();
            if (!ReadCells(data, chunk.cells, maxCells)) {
                return false;
            }
        }
        // Refuses bytes left over in the region, and also a region too short for its chunk count,
        // where the count reads as 0 and the loop is skipped.
        if (!data.AtEnd()) {
            return false;
        }
    }
    return cursor.AtEnd();
}

} // namespace

std::vector<uint8_t> CommitFormat::Write(const Commit& commit)
{
    std::vector<uint8_t> out;
    ByteCursor::Write<uint8_t>(out, BLOCK_SECTION);
    const auto blockLength = out.size();
    ByteCursor::Write<int32_t>(out, 0);
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(commit.chunks.size()));
    for (const auto& chunk : commit.chunks) {
        ByteCursor::Write<int64_t>(out, chunk.chunkKey);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(chunk.words.size()));
        for (auto word : chunk.words) {
            ByteCursor::Write<uint16_t>(out, word);
        }
    }
    // The length leaves out the tag and itself. One chunk of 3 words has a payload of 4 + 8 + 2 +
    // 6 = 20 bytes; the buffer is then 25 long and blockLength is 1, so 25 - 1 - 4 = 20.
    ByteCursor::Patch<int32_t>(out, blockLength,
                               static_cast<int32_t>(out.size() - blockLength - 4));

    ByteCursor::Write<uint8_t>(out, META_SECTION);
    const auto metaLength = out.size();
    ByteCursor::Write<int32_t>(out, 0);
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(commit.regions.size()));
    for (const auto& region : commit.regions) {
        ByteCursor::Write<int64_t>(out, region.regionKey);
        const auto regionLength = out.size();
        ByteCursor::Write<uint16_t>(out, 0);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(region.chunks.size()));
        for (const auto& chunk : region.chunks) {
            ByteCursor::Write<int64_t>(out, chunk.chunkKey);
            WriteCells(out, chunk.cells);
        }
        ByteCursor::Patch<uint16_t>(out, regionLength,
                                    static_cast<uint16_t>(out.size() - regionLength - 2));
    }
    ByteCursor::Patch<int32_t>(out, metaLength, static_cast<int32_t>(out.size() - metaLength - 4));
    return out;
}

void CommitFormat::WriteCells(std::vector<uint8_t>& out, const std::vector<CellMeta>& cells)
{
    ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(cells.size()));
    for (const auto& cell : cells) {
        ByteCursor::Write<uint16_t>(out, cell.index);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(cell.data.size()));
        out.insert(out.end(), cell.data.begin(), cell.data.end());
    }
}

std::optional<Commit> CommitFormat::Read(std::span<const uint8_t> bytes, int maxCellsPerChunk)
{
    ByteCursor cursor(bytes);
    const auto blocks = ReadSection(cursor, BLOCK_SECTION);
    if (!blocks) {
        return std::nullopt;
    }
    // The sections must come in this order with nothing after them. Both are views into the
    // caller's bytes, while the Commit built from them holds copies.
    const auto meta = ReadSection(cursor, META_SECTION);
    if (!meta || !cursor.AtEnd()) {
        return std::nullopt;
    }
    Commit commit;
    if (!ReadBlocks(*blocks, commit, maxCellsPerChunk) ||
        !ReadMeta(*meta, commit, maxCellsPerChunk)) {
        return std::nullopt;
    }
    return commit;
}

} // namespace palomir
