// The edited cells of one chunk of a whole-file world.
#pragma once

#include "storage/legacy/SporadicBlock.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace palomir {

/// One chunk of a whole-file world: its edited cells, its creature pairs, and caches of both in
/// their file form. Every change empties the matching cache. Main thread only, except the
/// baked reads, which a commit runs on a copy.
class ChunkData {
public:
    using Creature = std::pair<int32_t, int32_t>;

    /// Kept in ascending index order, one entry an index, by `Add` and by merges.
    std::vector<SporadicBlock> sporadicBlocks;
    /// Stored and written back unchanged.
    std::vector<Creature> bindingCreature;

    /// The live edit: replaces the entry with the block's index or inserts it in order.
    void Add(SporadicBlock block);
    /// Replaces the entry with the block's index, or appends it.
    void AddNonOrdered(SporadicBlock block);
    /// Drops later entries whose index repeats an earlier one.
    void DistinctBlock();
    void SortBlock();
    void AddCreature(Creature creature);
    /// Removes the first equal pair.
    void RemoveCreature(Creature creature);
    void MarkBlockDataAsDirty() { bakedBytesBlockData.clear(); }
    void MarkCreatureDataAsDirty() { bakedBytesCreatureObject.clear(); }

    /// The block section as the file stores it, rebuilt when the cache is empty. Rebuilding
    /// drops cells whose index lies beyond the chunk.
    const std::vector<uint8_t>& BakedBytesBlockData();
    /// The creature pairs as the file stores them, rebuilt when the cache is empty.
    const std::vector<uint8_t>& BakedBytesCreatureObject();

    /// Reads a chunk's block data: sections until the end; type 0 holds cells, type 1 is
    /// skipped by its entries' lengths, any other type byte alone. False for data that runs
    /// past its end.
    bool ReadBlockData(std::span<const uint8_t> data);
    /// Reads groups of a count and that many pairs until the data ends. False for data that
    /// runs past its end.
    bool ReadCreatureData(std::span<const uint8_t> data);

private:
    std::vector<uint8_t> bakedBytesBlockData;
    std::vector<uint8_t> bakedBytesCreatureObject;
};

} // namespace palomir
