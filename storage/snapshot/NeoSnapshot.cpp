#include "storage/snapshot/NeoSnapshot.h"

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "storage/format/ByteCursor.h"
#include "storage/format/RegionKey.h"

#include <algorithm>
#include <cstring>

namespace palomir {

namespace {

// One region record's data is counted in 16 bits.
constexpr size_t MAX_REGION_DATA = 65535;
// A chunk list's key and entry count, and each cell's index and length.
constexpr size_t CHUNK_HEADER = 10;
constexpr size_t CELL_HEADER = 4;
constexpr size_t REGION_HEADER = 2;

// Bumped when the device file's layout changes; older files then read as damaged.
constexpr uint8_t FILE_LAYOUT = 1;

size_t HighestChanged(const std::vector<CellWord>& words)
{
    size_t n = words.size();
    while (n > 0 && words[n - 1] == 0) {
        --n;
    }
    return n;
}

void WriteMetaCells(std::vector<uint8_t>& out, const std::vector<CellMeta>& cells)
{
    ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(cells.size()));
    for (const auto& cell : cells) {
        ByteCursor::Write<uint16_t>(out, cell.index);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(cell.data.size()));
        out.insert(out.end(), cell.data.begin(), cell.data.end());
    }
}

bool ReadMetaCells(ByteCursor& in, std::vector<CellMeta>& cells, int cellsPerChunk)
{
    const auto count = in.Read<uint16_t>();
    for (int i = 0; i < count && in.Ok(); ++i) {
        CellMeta cell;
        cell.index = in.Read<uint16_t>();
        const auto bytes = in.Take(in.Read<uint16_t>());
        if (!in.Ok() || cell.index >= cellsPerChunk) {
            return false;
        }
        cell.data.assign(bytes.begin(), bytes.end());
        cells.push_back(std::move(cell));
    }
    return in.Ok();
}

// Splits a region's metadata into records whose data fits the 16-bit length, splitting a
// chunk's list where it alone does not fit.
std::vector<RegionMetaEdit> SplitRegion(int64_t regionKey, const RegionMetaChanges& region)
{
    std::vector<RegionMetaEdit> records(1);
    records.back().regionKey = regionKey;
    size_t size = REGION_HEADER;
    for (const auto& chunk : region.chunks) {
        ChunkMeta part{chunk.chunkKey, {}};
        size_t partSize = CHUNK_HEADER;
        auto flush = [&] {
            if (size + partSize > MAX_REGION_DATA) {
                records.push_back(RegionMetaEdit{regionKey, {}});
                size = REGION_HEADER;
            }
            records.back().chunks.push_back(std::move(part));
            size += partSize;
            part = ChunkMeta{chunk.chunkKey, {}};
            partSize = CHUNK_HEADER;
        };
        for (const auto& cell : chunk.cells) {
            const size_t cellSize = CELL_HEADER + cell.data.size();
            if (!part.cells.empty() && REGION_HEADER + partSize + cellSize > MAX_REGION_DATA) {
                flush();
            }
            part.cells.push_back(cell);
            partSize += cellSize;
        }
        flush();
    }
    return records;
}

} // namespace

// --- region metadata ---------------------------------------------------------------------------

void RegionMetaChanges::PushOrChange(int64_t chunkKey, uint16_t index,
                                     std::span<const uint8_t> data)
{
    auto chunk = std::find_if(chunks.begin(), chunks.end(),
                              [&](const ChunkMeta& c) { return c.chunkKey == chunkKey; });
    if (chunk == chunks.end()) {
        chunks.push_back(ChunkMeta{chunkKey, {}});
        chunk = std::prev(chunks.end());
    }
    auto cell = std::find_if(chunk->cells.begin(), chunk->cells.end(),
                             [&](const CellMeta& c) { return c.index == index; });
    if (cell == chunk->cells.end()) {
        chunk->cells.push_back(CellMeta{index, {}});
        cell = std::prev(chunk->cells.end());
    }
    cell->data.assign(data.begin(), data.end());
}

const std::vector<CellMeta>* RegionMetaChanges::GetChunkMetaData(int64_t chunkKey) const
{
    for (const auto& chunk : chunks) {
        if (chunk.chunkKey == chunkKey) {
            return &chunk.cells;
        }
    }
    return nullptr;
}

void RegionMetaChanges::MergeFrom(const RegionMetaChanges& newer)
{
    for (const auto& chunk : newer.chunks) {
        for (const auto& cell : chunk.cells) {
            PushOrChange(chunk.chunkKey, cell.index, cell.data);
        }
        if (chunk.cells.empty() && !GetChunkMetaData(chunk.chunkKey)) {
            chunks.push_back(chunk);
        }
    }
}

// --- snapshot ----------------------------------------------------------------------------------

NeoSnapshot::NeoSnapshot(int cellsPerChunk) : cellsPerChunk(cellsPerChunk)
{}

ChunkChanges& NeoSnapshot::Entry(int64_t chunkKey)
{
    auto& entry = blockChanged[chunkKey];
    if (entry.words.empty()) {
        entry.words.assign(static_cast<size_t>(cellsPerChunk), 0);
    }
    return entry;
}

void NeoSnapshot::OnBlockChanged(int64_t chunkKey, int index, CellWord word)
{
    if (index < 0 || index >= cellsPerChunk) {
        Log::Warning("A changed cell {} lies outside its chunk", index);
        return;
    }
    Entry(chunkKey).words[static_cast<size_t>(index)] = word == 0 ? Cell::CHANGED_ZERO : word;
}

void NeoSnapshot::OnBlockChanged(int64_t chunkKey, std::span<const int> indexes,
                                 std::span<const CellWord> words)
{
    if (indexes.empty()) {
        return;
    }
    auto& entry = Entry(chunkKey);
    const size_t count = std::min(indexes.size(), words.size());
    for (size_t i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index < 0 || index >= cellsPerChunk) {
            Log::Warning("A changed cell {} lies outside its chunk", index);
            continue;
        }
        entry.words[static_cast<size_t>(index)] = words[i] == 0 ? Cell::CHANGED_ZERO : words[i];
    }
}

bool NeoSnapshot::OnMetaDataChanged(int64_t chunkKey, uint16_t index, std::span<const uint8_t> data)
{
    if (data.size() > MAX_META_BYTES) {
        Log::Error("Cell metadata of {} bytes is too large to store", data.size());
        return false;
    }
    if (index >= cellsPerChunk) {
        Log::Warning("A changed cell {} lies outside its chunk", index);
        return false;
    }
    blockMetaChanged[RegionKey::RegionOfChunk(chunkKey)].PushOrChange(chunkKey, index, data);
    return true;
}

void NeoSnapshot::FillTo(std::span<CellWord> dst, int64_t chunkKey) const
{
    const auto found = blockChanged.find(chunkKey);
    if (found == blockChanged.end()) {
        return;
    }
    const auto& words = found->second.words;
    const size_t count = std::min(dst.size(), words.size());
    for (size_t i = 0; i < count; ++i) {
        if (words[i] != 0) {
            dst[i] = words[i];
        }
    }
}

const ChunkChanges* NeoSnapshot::GetChunk(int64_t chunkKey) const
{
    const auto found = blockChanged.find(chunkKey);
    return found == blockChanged.end() ? nullptr : &found->second;
}

const RegionMetaChanges* NeoSnapshot::GetOrNull(int64_t regionKey) const
{
    const auto found = blockMetaChanged.find(regionKey);
    return found == blockMetaChanged.end() ? nullptr : &found->second;
}

void NeoSnapshot::RemoveOutdatedBlockChanges(int64_t regionKey, int64_t serverUpdateTime)
{
    std::erase_if(blockChanged, [&](const auto& entry) {
        return RegionKey::RegionOfChunk(entry.first) == regionKey &&
               entry.second.time < serverUpdateTime;
    });
}

void NeoSnapshot::RemoveOutdatedMetaDataChanges(int64_t regionKey, int64_t updateTime)
{
    const auto found = blockMetaChanged.find(regionKey);
    if (found != blockMetaChanged.end() && found->second.time < updateTime) {
        blockMetaChanged.erase(found);
    }
}

void NeoSnapshot::MarkTimeToCurrent(int64_t nowMilliseconds)
{
    for (auto& [key, entry] : blockChanged) {
        entry.time = nowMilliseconds;
    }
    for (auto& [key, entry] : blockMetaChanged) {
        entry.time = nowMilliseconds;
    }
}

void NeoSnapshot::MergeFrom(const NeoSnapshot& newer)
{
    for (const auto& [key, entry] : newer.blockChanged) {
        const auto found = blockChanged.find(key);
        if (found == blockChanged.end()) {
            blockChanged.emplace(key, entry);
            continue;
        }
        auto& words = found->second.words;
        const size_t count = std::min(words.size(), entry.words.size());
        for (size_t i = 0; i < count; ++i) {
            if (entry.words[i] != 0) {
                words[i] = entry.words[i];
            }
        }
    }
    for (const auto& [key, entry] : newer.blockMetaChanged) {
        const auto found = blockMetaChanged.find(key);
        if (found == blockMetaChanged.end()) {
            blockMetaChanged.emplace(key, entry);
        } else {
            found->second.MergeFrom(entry);
        }
    }
}

std::vector<uint8_t> NeoSnapshot::GenCommitBytes() const
{
    Commit commit;
    commit.chunks.reserve(blockChanged.size());
    for (const auto& [key, entry] : blockChanged) {
        const auto n = HighestChanged(entry.words);
        commit.chunks.push_back(
            ChunkEdit{key, std::vector<uint16_t>(entry.words.begin(),
                                                 entry.words.begin() + static_cast<ptrdiff_t>(n))});
    }
    for (const auto& [key, entry] : blockMetaChanged) {
        for (auto& record : SplitRegion(key, entry)) {
            commit.regions.push_back(std::move(record));
        }
    }
    return CommitFormat::Write(commit);
}

// --- device file -------------------------------------------------------------------------------
//
// Layout before compression: a layout byte; int32 chunk count, then per chunk its key, time,
// the count n of words up to the last change and those n words; int32 region count, then per
// region its key, time, uint16 chunk-list count and per list the chunk key and its cells.

std::vector<uint8_t> NeoSnapshot::ToFileBytes() const
{
    std::vector<uint8_t> out;
    ByteCursor::Write<uint8_t>(out, FILE_LAYOUT);
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(blockChanged.size()));
    for (const auto& [key, entry] : blockChanged) {
        const auto n = HighestChanged(entry.words);
        ByteCursor::Write<int64_t>(out, key);
        ByteCursor::Write<int64_t>(out, entry.time);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(n));
        const size_t at = out.size();
        out.resize(at + n * sizeof(CellWord));
        if (n > 0) {
            std::memcpy(out.data() + at, entry.words.data(), n * sizeof(CellWord));
        }
    }
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(blockMetaChanged.size()));
    for (const auto& [key, entry] : blockMetaChanged) {
        ByteCursor::Write<int64_t>(out, key);
        ByteCursor::Write<int64_t>(out, entry.time);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(entry.chunks.size()));
        for (const auto& chunk : entry.chunks) {
            ByteCursor::Write<int64_t>(out, chunk.chunkKey);
            WriteMetaCells(out, chunk.cells);
        }
    }
    return ByteEncoder::Compress(out);
}

std::optional<NeoSnapshot> NeoSnapshot::FromFileBytes(std::span<const uint8_t> bytes,
                                                      int cellsPerChunk)
{
    std::optional<std::vector<uint8_t>> plain;
    try {
        plain = ByteEncoder::Decompress(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!plain) {
        return std::nullopt;
    }
    ByteCursor in(*plain);
    if (in.Read<uint8_t>() != FILE_LAYOUT) {
        return std::nullopt;
    }
    NeoSnapshot snapshot(cellsPerChunk);
    const auto chunks = in.Read<int32_t>();
    if (!in.Ok() || chunks < 0) {
        return std::nullopt;
    }
    for (int32_t i = 0; i < chunks && in.Ok(); ++i) {
        const auto key = in.Read<int64_t>();
        const auto time = in.Read<int64_t>();
        const auto n = in.Read<uint16_t>();
        const auto words = in.Take(size_t{n} * sizeof(CellWord));
        if (!in.Ok() || n > cellsPerChunk) {
            return std::nullopt;
        }
        auto& entry = snapshot.Entry(key);
        entry.time = time;
        if (n > 0) {
            std::memcpy(entry.words.data(), words.data(), words.size());
        }
    }
    const auto regions = in.Read<int32_t>();
    if (!in.Ok() || regions < 0) {
        return std::nullopt;
    }
    for (int32_t i = 0; i < regions && in.Ok(); ++i) {
        const auto key = in.Read<int64_t>();
        auto& region = snapshot.blockMetaChanged[key];
        region.time = in.Read<int64_t>();
        const auto lists = in.Read<uint16_t>();
        for (int c = 0; c < lists && in.Ok(); ++c) {
            ChunkMeta chunk{in.Read<int64_t>(), {}};
            if (!ReadMetaCells(in, chunk.cells, cellsPerChunk)) {
                return std::nullopt;
            }
            region.chunks.push_back(std::move(chunk));
        }
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return snapshot;
}

NeoSnapshot NeoSnapshot::LoadLocal(const std::string& path, int cellsPerChunk)
{
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = Files::Read(path);
    } catch (const FileError& error) {
        Log::Warning("The change cache cannot be read: {}", error.what());
        return NeoSnapshot(cellsPerChunk);
    }
    if (!bytes) {
        return NeoSnapshot(cellsPerChunk);
    }
    auto snapshot = FromFileBytes(*bytes, cellsPerChunk);
    if (!snapshot) {
        Log::Warning("The change cache {} is damaged and is read as empty", path);
        return NeoSnapshot(cellsPerChunk);
    }
    return std::move(*snapshot);
}

void NeoSnapshot::SaveLocal(const std::string& path) const
{
    Files::Write(path, ToFileBytes());
}

} // namespace palomir
