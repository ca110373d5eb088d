// A region world's recorded edits: cell words per chunk and cell metadata per region.
#pragma once

#include "platform/Nrbf.h"
#include "storage/format/CommitFormat.h"
#include "storage/legacy/SporadicBlock.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace palomir {

/// The edits of one chunk: one word per cell (0 = unchanged, 0x8000 = made air), and when they
/// were accepted by the server (Unix milliseconds; 0 while never pushed).
struct ChunkChanges {
    std::vector<CellWord> words;
    int64_t time = 0;
};

/// The metadata edits of one region, chunk lists in the order they were first touched.
struct RegionMetaChanges {
    std::vector<ChunkMeta> chunks;
    int64_t time = 0;

    /// Sets the cell's bytes, adding the chunk's list and the cell's entry when missing.
    void PushOrChange(int64_t chunkKey, uint16_t index, std::span<const uint8_t> data);
    const std::vector<CellMeta>* GetChunkMetaData(int64_t chunkKey) const;
    /// Newer entries overwrite cells of the same index or are appended.
    void MergeFrom(const RegionMetaChanges& newer);
};

/// The edits of a region world kept on the device: either those not yet accepted by the server
/// (pending) or those accepted whose region files may not show them yet (outdated). Main
/// thread only; the commit job works on a copy.
class NeoSnapshot {
public:
    /// The longest metadata value one commit record can carry: a region record's 16-bit length
    /// also covers its chunk count (2), the chunk's key and entry count (10) and the cell's
    /// index and length (4).
    static constexpr size_t MAX_META_BYTES = 65535 - 16;

    /// `cellsPerChunk` is 256 times the chunk height of the world the snapshot belongs to.
    explicit NeoSnapshot(int cellsPerChunk);

    int CellsPerChunk() const { return cellsPerChunk; }

    /// Records a cell's word; 0 is stored as 0x8000, since 0 means unchanged. An index outside
    /// the chunk is skipped.
    void OnBlockChanged(int64_t chunkKey, int index, CellWord word);
    void OnBlockChanged(int64_t chunkKey, std::span<const int> indexes,
                        std::span<const CellWord> words);
    /// Records one cell's metadata; no bytes means removed. A value longer than one record can
    /// carry is refused and logged.
    bool OnMetaDataChanged(int64_t chunkKey, uint16_t index, std::span<const uint8_t> data);

    /// Lays the chunk's changed words over `dst`.
    void FillTo(std::span<CellWord> dst, int64_t chunkKey) const;
    const ChunkChanges* GetChunk(int64_t chunkKey) const;
    const RegionMetaChanges* GetOrNull(int64_t regionKey) const;
    bool IsEmpty() const { return blockChanged.empty() && blockMetaChanged.empty(); }

    /// Drops the region's chunk entries stamped before the server's time.
    void RemoveOutdatedBlockChanges(int64_t regionKey, int64_t serverUpdateTime);
    void RemoveOutdatedMetaDataChanges(int64_t regionKey, int64_t updateTime);

    /// Stamps every entry with one time, in Unix milliseconds.
    void MarkTimeToCurrent(int64_t nowMilliseconds);
    /// Lays a newer snapshot over this one: its non-zero words and its metadata win, while
    /// entries already here keep their own (older) time stamps.
    void MergeFrom(const NeoSnapshot& newer);

    /// One chunk of a whole-file world: its edited cells, sorted by index.
    struct ImportedChunk {
        ChunkCoord coord;
        std::span<const SporadicBlock> cells;
    };
    /// Replaces the cell edits (not the metadata) with a whole-file world's chunks: a chunk's
    /// first list counts, read up to the last cell of a whole-file chunk; a cell whose index
    /// lies outside any chunk is skipped.
    void ImportFrom(std::span<const ImportedChunk> chunks);

    /// The commit bytes sent to the server. A region whose metadata does not fit one record is
    /// split into several records of the same region key.
    std::vector<uint8_t> GenCommitBytes() const;

    /// The snapshot as an object graph, and the classes such a graph may hold.
    NrbfValue ToGraph() const;
    static const std::vector<std::shared_ptr<const NrbfClass>>& GraphClasses();
    /// Throws `NrbfError` for a graph that is not a snapshot or has a cell outside its chunk.
    static NeoSnapshot FromGraph(const NrbfValue& graph, int cellsPerChunk);

    /// The device file form: the object graph, compressed with its digest.
    std::vector<uint8_t> ToFileBytes() const;
    /// Nothing for bytes that fail their digest or do not decode whole.
    static std::optional<NeoSnapshot> FromFileBytes(std::span<const uint8_t> bytes,
                                                    int cellsPerChunk);

    /// The snapshot in the file at `path`; empty when the file is missing, and empty with a
    /// warning logged when it is damaged.
    static NeoSnapshot LoadLocal(const std::string& path, int cellsPerChunk);
    /// Replaces the file whole (a failure leaves the old file); throws `FileError`.
    void SaveLocal(const std::string& path) const;

    const std::unordered_map<int64_t, ChunkChanges>& BlockChanges() const { return blockChanged; }
    const std::unordered_map<int64_t, RegionMetaChanges>& MetaChanges() const
    {
        return blockMetaChanged;
    }

private:
    ChunkChanges& Entry(int64_t chunkKey);

    int cellsPerChunk;
    std::unordered_map<int64_t, ChunkChanges> blockChanged;
    std::unordered_map<int64_t, RegionMetaChanges> blockMetaChanged;
};

} // namespace palomir
