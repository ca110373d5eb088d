// The position of a chunk in the world, and the keys derived from it.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace palomir {

/// A chunk's column x and row z. Chunk (x, z) covers world cells 16x..16x + 15 and
/// 16z..16z + 15; its origin is (16x, 0, 16z).
struct ChunkCoord {
    int32_t x = 0;
    int32_t z = 0;

    static const ChunkCoord ZERO_COORD;

    constexpr ChunkCoord() = default;
    constexpr ChunkCoord(int32_t x, int32_t z) : x(x), z(z) {}
    /// The chunk of an integer cell, dividing with truncation toward zero: cells -15..-1 fall
    /// into chunk 0. (The world's own vector lookup floors instead.)
    explicit constexpr ChunkCoord(glm::ivec3 cell) : x(cell.x / 16), z(cell.z / 16) {}
    /// Floors x and z to cells first, then divides as the integer form does.
    ChunkCoord(float x, float y, float z);
    static constexpr ChunkCoord FromCell(int cellX, int cellZ) { return {cellX / 16, cellZ / 16}; }

    constexpr bool operator==(const ChunkCoord&) const = default;
    constexpr ChunkCoord operator+(ChunkCoord o) const { return {x + o.x, z + o.z}; }
    /// The offset's second component adds to z.
    constexpr ChunkCoord operator+(glm::ivec2 o) const { return {x + o.x, z + o.y}; }

    /// x·97 + z + 216407, wrapping: the key of the loaded-chunk table. Distinct loaded chunks
    /// never collide (that needs offsets of k and -97k chunks).
    constexpr int32_t Hash() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(x) * 97u + static_cast<uint32_t>(z) +
                                    216407u);
    }
    /// Equality by hash, as the loaded-chunk table compares; `==` compares the fields.
    constexpr bool HashEquals(ChunkCoord o) const { return Hash() == o.Hash(); }

    /// The chunk key of world storage: x in the high 32 bits, z as unsigned in the low ones.
    constexpr int64_t LongIndex() const { return Pack(x, z); }
    /// The key of the 8 × 8 region holding the chunk (arithmetic shifts).
    constexpr int64_t RegionCoord() const { return Pack(x >> 3, z >> 3); }
    /// x·100000 + z, the key of legacy snapshot change lists.
    constexpr int32_t GetContiguousIndex() const { return x * 100000 + z; }
    static constexpr ChunkCoord FromContiguousIndex(int32_t i) { return {i / 100000, i % 100000}; }
    /// The reverse packing of `LongIndex`: x low, z high.
    constexpr int64_t ChunkIndex() const
    {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(z)) << 32) |
                                    static_cast<uint32_t>(x));
    }

    /// Squared distance in chunks, in single precision.
    static float SqrDistance(ChunkCoord a, ChunkCoord b);
    /// Whether the chunk named by a chunk key lies in the region named by a region key.
    static bool IsIndexLongInRegion(int64_t index, int64_t regionIndex);

    /// The world cell of a cell index of this chunk.
    constexpr glm::ivec3 Point1DTo3DGlobal(int index) const
    {
        return {16 * x + (index % 256) / 16, index / 256, 16 * z + index % 16};
    }
    /// Wraps the coordinate into a d × d tile; d must be a power of two.
    constexpr int ToClampedIndex(int d) const { return ToClampedIndex(d, d - 1); }
    constexpr int ToClampedIndex(int d, int dMinus1) const
    {
        return (x & dMinus1) + d * (z & dMinus1);
    }
    constexpr glm::ivec3 Origin() const { return {16 * x, 0, 16 * z}; }

    /// "x, z".
    std::string ToString() const;

private:
    static constexpr int64_t Pack(int32_t high, int32_t low)
    {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                    static_cast<uint32_t>(low));
    }
};

inline constexpr ChunkCoord ChunkCoord::ZERO_COORD{0, 0};

/// Hashes as the loaded-chunk table does, for standard containers.
struct ChunkCoordHasher {
    size_t operator()(ChunkCoord c) const { return static_cast<uint32_t>(c.Hash()); }
};

} // namespace palomir
