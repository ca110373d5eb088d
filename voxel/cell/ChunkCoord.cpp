/*
 * Turns world positions and packed keys into chunk coordinates, and compares or prints them.
 */
#include "voxel/cell/ChunkCoord.h"

#include <cmath>

namespace palomir {

ChunkCoord::ChunkCoord(float fx, float fy, float fz)
    : x(static_cast<int32_t>(std::floor(fx)) / 16), z(static_cast<int32_t>(std::floor(fz)) / 16)
{}

float ChunkCoord::SqrDistance(ChunkCoord a, ChunkCoord b)
{
    // Subtracting as unsigned wraps where signed subtraction would overflow, which is undefined in
    // C++.
    const auto dx = static_cast<float>(
        static_cast<int32_t>(static_cast<uint32_t>(a.x) - static_cast<uint32_t>(b.x)));
    const auto dz = static_cast<float>(
        static_cast<int32_t>(static_cast<uint32_t>(a.z) - static_cast<uint32_t>(b.z)));
    return dx * dx + dz * dz;
}

bool ChunkCoord::IsIndexLongInRegion(int64_t index, int64_t regionIndex)
{
    const auto chunkX = static_cast<int32_t>(static_cast<uint64_t>(index) >> 32);
    // The cast keeps the low 32 bits and brings back the sign: a z of -1 is stored as 0xFFFFFFFF
    // and reads as -1 again.
    const auto chunkZ = static_cast<int32_t>(static_cast<uint32_t>(index));
    return ChunkCoord(chunkX, chunkZ).RegionCoord() == regionIndex;
}

std::string ChunkCoord::ToString() const
{
    return std::to_string(x) + ", " + std::to_string(z);
}

} // namespace palomir
