// The loaded chunks as block lighting sees them.
#pragma once

#include "voxel/light/LightWorld.h"

namespace palomir {

/// Answers lighting's questions from the world's chunk table. Main thread only.
class WorldLight final : public LightWorld {
public:
    int Height() const override;
    std::span<const int> LightLevels() const override;
    ChunkAccess Find(ChunkCoord coord) override;
    void RequestRebuild(ChunkCoord coord) override;
};

} // namespace palomir
