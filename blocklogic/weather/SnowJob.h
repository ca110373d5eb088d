// Snow made of ordinary cells: a snowfall over a chunk's top cells, and the tables it needs.
#pragma once

#include "voxel/cell/CellWord.h"

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

namespace palomir {

class BlockPallete;
class Chunk;

/// The ids of the snow block types, from the block palette.
struct SnowIds {
    uint16_t snowPlate = 0;
    uint16_t meltingSnow = 0;
    uint16_t stackedSnow = 0;
    uint16_t snowBlock = 0;
    uint16_t iceBlock = 0;
    uint16_t water = 0;
};

/// The writes a job made, in order.
struct CellWrites {
    std::vector<int> modifiedIndexes;
    std::vector<uint16_t> modifiedBlocks;

    void Add(int index, uint16_t value)
    {
        modifiedIndexes.push_back(index);
        modifiedBlocks.push_back(value);
    }
    bool Empty() const { return modifiedIndexes.empty(); }
};

/// The generator inside the snow and melt jobs: 32-bit xorshift, floats from the upper 23 bits
/// of the state. A seed of 0 draws 0 for ever.
class SnowRandom {
public:
    explicit SnowRandom(uint32_t seed) : state(seed) { Advance(); }
    float Next();
    static uint32_t Advanced(uint32_t x);
    static float ToFloat(uint32_t u);

private:
    void Advance() { state = Advanced(state); }
    uint32_t state;
};

/// One snowfall over a chunk: each of the 256 columns, in top-map order, is touched with chance
/// `snowRate`. A thin layer grows thicker, water freezes, and a new layer is laid into the air
/// above any cube that is not walk-through. The top map may be a little stale, so a layer is
/// only ever laid into a cell that is still air.
class SnowJob {
public:
    /// Ids of every block type that is not a cube or can be walked through: snow never lies on
    /// them. Built once from the palette.
    static void BakeNonSnowableBlocks(const BlockPallete& palette);
    static const std::bitset<2048>& NonSnowableBlocks();
    static const SnowIds& Ids();

    /// The job over a copy of the cells: the writes, in order. `cells` is changed in place.
    static CellWrites Run(std::span<CellWord> cells, std::span<const uint16_t> topMap,
                          float snowRate, uint32_t seed);

    /// A snowfall over a loaded chunk: the chunk is rebuilt, and the writes are recorded with
    /// the world's edits when the chunk lies within a squared chunk distance of 16 of the
    /// player's chunk.
    static void ChunkSnow(Chunk* chunk, float snowRate);
};

} // namespace palomir
