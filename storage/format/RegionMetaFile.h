// A region's per-cell metadata as the server stores and serves it.
#pragma once

#include "storage/format/CommitFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace palomir {

/// The metadata of the cells of one region, chunk by chunk. Bytes: 64-bit time in Unix
/// milliseconds, 32-bit length of the rest, then chunk records (64-bit chunk key, 16-bit count,
/// and index, length and bytes per cell) up to the end.
class RegionMetaFile {
public:
    int64_t time = 0;
    std::vector<ChunkMeta> chunks;

    static std::optional<RegionMetaFile> Read(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Write() const;

    /// Merges per cell: a cell's new bytes replace its old ones, and empty bytes remove it.
    void Apply(const ChunkMeta& edit);
};

} // namespace palomir
