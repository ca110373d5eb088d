/*
 * Gives the weather's reach in chunks; a view distance of 10 yields 8.
 */
#include "blocklogic/weather/Weather.h"

#include "voxel/data/VoxelData.h"

namespace palomir {

namespace {

constexpr int UNAFFECTED_RINGS = 2;

} // namespace

int Weather::AffectDistance()
{
    return VoxelData::ViewDistanceInChunks - UNAFFECTED_RINGS;
}

} // namespace palomir
