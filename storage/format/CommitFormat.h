// The commit: a world's pending cell and metadata edits, as a device sends them to the server.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "voxel/world/BlockMetaData.h"

namespace palomir {

/// One cell's metadata. No bytes means removed (written with length 0). The same record as the
/// chunk's host keeps, so storage can hand its lists to the host without a copy.
using CellMeta = BlockMetaData;

/// The metadata of the cells of one chunk, in insertion order.
struct ChunkMeta {
    int64_t chunkKey = 0;
    std::vector<CellMeta> cells;
};

/// The changed words of one chunk from cell 0 up to its last change; 0 means unchanged.
struct ChunkEdit {
    int64_t chunkKey = 0;
    std::vector<uint16_t> words;
};

/// The metadata edits of one region.
struct RegionMetaEdit {
    int64_t regionKey = 0;
    std::vector<ChunkMeta> chunks;
};

struct Commit {
    std::vector<ChunkEdit> chunks;
    std::vector<RegionMetaEdit> regions;
};

/// Reads and writes commit bytes: a block section and a metadata section, each a tag, a 32-bit
/// length and its payload; little-endian, uncompressed.
class CommitFormat {
public:
    static std::vector<uint8_t> Write(const Commit& commit);
    /// Nothing when a tag, count or length does not match the bytes exactly, or a chunk holds
    /// more than `maxCellsPerChunk` words or a metadata index at or above it.
    static std::optional<Commit> Read(std::span<const uint8_t> bytes, int maxCellsPerChunk);
    /// Metadata records of one chunk list: count, then index, length and bytes for each.
    static void WriteCells(std::vector<uint8_t>& out, const std::vector<CellMeta>& cells);
};

} // namespace palomir
