// Keys of chunks and regions as stored worlds write them.
#pragma once

#include <cstdint>

namespace palomir {

/// A chunk or region coordinate packed into 64 bits: x in the upper half, z (as unsigned) in the
/// lower. A region is 8 × 8 chunks.
class RegionKey {
public:
    static constexpr int CHUNKS_PER_SIDE = 8;
    static constexpr int SLOTS = CHUNKS_PER_SIDE * CHUNKS_PER_SIDE;

    static int64_t Pack(int32_t x, int32_t z)
    {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) |
                                    static_cast<uint32_t>(z));
    }
    static int32_t X(int64_t key) { return static_cast<int32_t>(static_cast<uint64_t>(key) >> 32); }
    static int32_t Z(int64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key)); }

    /// The region that holds a chunk.
    static int64_t RegionOfChunk(int64_t chunkKey)
    {
        return Pack(X(chunkKey) >> 3, Z(chunkKey) >> 3);
    }
    /// The chunk's place in its region's block file, 0 to 63.
    static int SlotOfChunk(int64_t chunkKey) { return (X(chunkKey) & 7) + 8 * (Z(chunkKey) & 7); }
    /// The chunk in a region's slot.
    static int64_t ChunkInSlot(int64_t regionKey, int slot)
    {
        return Pack(X(regionKey) * CHUNKS_PER_SIDE + slot % 8,
                    Z(regionKey) * CHUNKS_PER_SIDE + slot / 8);
    }
};

} // namespace palomir
