// Cell indices inside a chunk and the conversions between local and world cells.
#pragma once

#include <glm/vec3.hpp>

#include "voxel/cell/ChunkCoord.h"

namespace palomir {

/// A chunk stores its cells in one flat array indexed z + 16x + 256y (x, z 0..15, y 0..H - 1).
/// These functions convert between that index and cell positions; they are what chunks offer
/// to every other part of the game.
struct CellIndex {
    static constexpr int WIDTH = 16;
    static constexpr int LAYER = 256;

    /// z + 16x + 256y of a chunk-local cell.
    static constexpr int ConvertTo1DIndex(glm::ivec3 local)
    {
        return local.z + WIDTH * local.x + LAYER * local.y;
    }
    static constexpr int ConvertTo1DIndex(int x, int y, int z) { return z + WIDTH * x + LAYER * y; }
    /// The index of a world cell in its chunk by remainders, which keep the dividend's sign: only
    /// non-negative world cells give a valid index.
    static constexpr int GlobalTo1DIndex(glm::ivec3 world)
    {
        return world.z % WIDTH + WIDTH * (world.x % WIDTH) + LAYER * world.y;
    }
    /// The index of a world cell relative to the chunk at `coord`.
    static constexpr int ConvertTo1DIndexFromGlobal(ChunkCoord coord, glm::ivec3 world)
    {
        return (world.z - WIDTH * coord.z) + WIDTH * (world.x - WIDTH * coord.x) + LAYER * world.y;
    }
    /// (z rem w) + w·((x rem w) + w·y), for the w-wide neighbourhood maps of characters.
    static constexpr int ConvertTo1DIndexCustomWidth(glm::ivec3 v, int w)
    {
        return v.z % w + w * (v.x % w + w * v.y);
    }
    static constexpr int ConvertTo1DIndexCustomWidth(glm::ivec3 v, int w, int offsetX, int offsetZ)
    {
        return ConvertTo1DIndexCustomWidth({v.x + offsetX, v.y, v.z + offsetZ}, w);
    }
    /// The chunk-local cell of an index.
    static constexpr glm::ivec3 ConvertTo3DIndex(int i)
    {
        return {(i % LAYER) / WIDTH, i / LAYER, i % WIDTH};
    }
    static constexpr glm::ivec3 ConvertTo3DIndexCustomWidth(int i, int w)
    {
        return {(i % (w * w)) / w, i / (w * w), (i % (w * w)) % w};
    }
    /// (x rem 16, y, z rem 16).
    static constexpr glm::ivec3 ToLocalPointFlex(glm::ivec3 v)
    {
        return {v.x % WIDTH, v.y, v.z % WIDTH};
    }
    static constexpr glm::ivec3 ToGlobalPoint(ChunkCoord coord, glm::ivec3 local)
    {
        return local + coord.Origin();
    }
    static constexpr glm::ivec3 ToGlobalPoint(ChunkCoord coord, int index)
    {
        return coord.Origin() + ConvertTo3DIndex(index);
    }
    static constexpr glm::ivec3 ToLocalPoint(ChunkCoord coord, glm::ivec3 world)
    {
        return world - coord.Origin();
    }
    /// 0 ≤ x, z < 16 and 0 ≤ y < height.
    static constexpr bool IsVoxelInChunk(int x, int y, int z, int height)
    {
        return x >= 0 && x < WIDTH && z >= 0 && z < WIDTH && y >= 0 && y < height;
    }
};

} // namespace palomir
