// What the benchmarks of an open world share: the engine without drawing, the game's palette,
// the land world they open, a stopwatch, and the test of a view that is fully meshed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "tests/support/ShippedContent.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir::bench {

using Stopwatch = std::chrono::steady_clock;

/// The seed every benchmark's land is made from, so their figures compare run to run.
constexpr int LAND_SEED = 1234;

inline double MillisSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

/// Drawing off and no frame cap: a benchmark steps frames as fast as they go.
inline EngineOptions HeadlessOptions()
{
    EngineOptions options;
    options.drawing = false;
    options.targetFrameRate = 0;
    return options;
}

/// Starts the engine; on failure marks the benchmark as skipped with the reason and returns false.
inline bool StartEngine(benchmark::State& state, const EngineOptions& options = HeadlessOptions())
{
    std::string why;
    if (Engine::Init(options, &why)) {
        return true;
    }
    state.SkipWithError(why.c_str());
    return false;
}

/// Chunks loaded each way around the viewpoint.
inline void SetViewDistance(int chunks)
{
    VoxelData::ViewDistanceInChunks = chunks;
    VoxelData::SqrViewDistanceInChunks = chunks * chunks;
}

namespace detail {

inline World& MakeWorld(const Ref<SceneObject>& viewer, std::shared_ptr<const BlockPallete> palette,
                        std::shared_ptr<const BiomeCatalogue> biomes,
                        std::optional<glm::vec3> landSpawn)
{
    World* world = nullptr;
    SceneObject::Create("World", {}, [&](SceneObject& o) {
        world = &o.AddComponent<World>();
        world->blocktypes = std::move(palette);
        world->biomes = std::move(biomes);
        world->player = viewer;
        if (landSpawn) {
            world->setup.seed = LAND_SEED;
            world->setup.biomeName = "Land";
            world->setup.spawnPoint = *landSpawn;
        }
    });
    return *world;
}

} // namespace detail

/// The world that world storage has made current, around `viewer`.
inline World& CreateWorld(const Ref<SceneObject>& viewer,
                          std::shared_ptr<const BlockPallete> palette = ShippedPalette(),
                          std::shared_ptr<const BiomeCatalogue> biomes = ShippedBiomes())
{
    return detail::MakeWorld(viewer, std::move(palette), std::move(biomes), std::nullopt);
}

/// The land of `LAND_SEED` around `viewer`, its spawn at `spawn`.
inline World& CreateLand(const Ref<SceneObject>& viewer, glm::vec3 spawn,
                         std::shared_ptr<const BlockPallete> palette = ShippedPalette(),
                         std::shared_ptr<const BiomeCatalogue> biomes = ShippedBiomes())
{
    return detail::MakeWorld(viewer, std::move(palette), std::move(biomes), spawn);
}

/// A bare object standing at `at` for a world to load its view around.
inline Ref<SceneObject> Viewpoint(glm::vec3 at)
{
    Ref<SceneObject> viewpoint = SceneObject::Create("viewpoint");
    viewpoint->GetTransform().SetPosition(at);
    return viewpoint;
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

/// Steps at least `frames` frames, and on until the world is ready.
inline void Settle(int frames)
{
    for (int frame = 0; frame < frames || !World::IsWorldReady(); ++frame) {
        Engine::Step();
    }
}

} // namespace palomir::bench
