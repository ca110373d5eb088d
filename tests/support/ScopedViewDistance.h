// A view distance for the length of a test.
#pragma once

#include "voxel/data/VoxelData.h"

namespace palomir {

/// Loads `chunks` each way while it lives, and puts back the distance it found when it ends.
class ScopedViewDistance {
public:
    explicit ScopedViewDistance(int chunks)
        : savedView(VoxelData::ViewDistanceInChunks), savedSqr(VoxelData::SqrViewDistanceInChunks)
    {
        VoxelData::ViewDistanceInChunks = chunks;
        VoxelData::SqrViewDistanceInChunks = chunks * chunks;
    }
    ~ScopedViewDistance()
    {
        VoxelData::ViewDistanceInChunks = savedView;
        VoxelData::SqrViewDistanceInChunks = savedSqr;
    }
    ScopedViewDistance(const ScopedViewDistance&) = delete;
    ScopedViewDistance& operator=(const ScopedViewDistance&) = delete;

private:
    int savedView;
    int savedSqr;
};

} // namespace palomir
