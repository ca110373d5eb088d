// What the benchmarks of an open world share: the game's palette, a stopwatch, and the test of a
// view that is fully meshed.
#pragma once

#include <chrono>
#include <memory>

#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir::bench {

using Stopwatch = std::chrono::steady_clock;

inline double MillisSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

/// The game's own palette, loaded once.
inline std::shared_ptr<const BlockPallete> Palette()
{
    static const auto palette = std::make_shared<const BlockPallete>(
        BlockPalleteLoader::LoadFolder(BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
                                       BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR)));
    return palette;
}

/// Every chunk that can be drawn has its mesh and nothing waits for a build.
inline bool ViewMeshed(const World& world)
{
    if (!world.IsCreateChunkDone() || world.QueuedChunkCount() != 0) {
        return false;
    }
    for (const auto& chunk : World::ActiveChunks().Snapshot()) {
        if (chunk->IsActive() && chunk->IsAllChunkAroundEmmitLight() &&
            (!chunk->IsAppeared() || chunk->WaitingForUpdate())) {
            return false;
        }
    }
    return true;
}

} // namespace palomir::bench
