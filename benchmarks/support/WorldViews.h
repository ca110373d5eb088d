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

/// Every chunk is populated, every chunk with its four side chunks is lit, and every chunk that
/// can be drawn has its mesh with nothing waiting for a build. (The population's rest after its
/// queue runs dry is no part of it: the player sees the view before.)
inline bool ViewMeshed(const World& world)
{
    if (world.QueuedChunkCount() != 0) {
        return false;
    }
    const auto chunks = World::ActiveChunks().Snapshot();
    if (chunks.empty()) {
        return false;
    }
    for (const auto& chunk : chunks) {
        if (!chunk->IsVoxelMapPopulated() || (chunk->IsAllChunkAroundExist() && !chunk->IsLit())) {
            return false;
        }
        if (chunk->IsActive() && chunk->IsAllChunkAroundEmmitLight() &&
            (!chunk->IsAppeared() || chunk->WaitingForUpdate())) {
            return false;
        }
    }
    return true;
}

} // namespace palomir::bench
