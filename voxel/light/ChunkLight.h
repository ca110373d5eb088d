// The light of one chunk and its bookkeeping.
#pragma once

#include <cstdint>
#include <vector>

namespace palomir {

/// Light that left a chunk toward a side chunk: the side (-1 toward z - 1, +1 toward z + 1,
/// -2 toward x - 1, +2 toward x + 1), the cell index in that side chunk, and the level it
/// arrives with.
struct LightEntry {
    int side = 0;
    int index = 0;
    int level = 0;

    bool operator==(const LightEntry&) const = default;
};

/// A chunk's light map (0 to 15 a cell, indexed like its cells) with its light sources and
/// the light it sent out, which side chunks lit later pick up.
struct ChunkLight {
    std::vector<uint8_t> lightMap;
    /// Cell indices that seed the chunk's light: its own sources and light taken in at the
    /// first lighting.
    std::vector<int> emmitingBlock;
    /// Light that left during the chunk's own propagations.
    std::vector<LightEntry> otherChunkEmitingBlock;
    /// Set by every propagation: the chunk counts as lit.
    bool isEmmitLightFirstTime = false;

    explicit ChunkLight(int cellCount = 0) : lightMap(static_cast<size_t>(cellCount), 0) {}
};

} // namespace palomir
