// Reopening a world made from the prebuilt town: its edits come from the device's change cache,
// measured like opening a plain world, from the world's start until every chunk in view has
// its mesh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "benchmarks/support/WorldViews.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "storage/preset/PresetCities.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "tests/support/TempFolder.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

using namespace bench;

// Times opening a stored town from making its world record current until the whole view is meshed.
// Each iteration sets up a fresh data folder, writes the town's snapshot into its cache, starts
// the engine, opens the world and steps frames until ViewMeshed holds or the time limit passes. It
// then resets the world state and shuts the engine down, so the next iteration opens the town
// again from storage. That preparation sits inside the benchmark loop, which is why the time is
// reported by hand.
constexpr int VIEW_DISTANCE = 9;
// The same id goes into the cache file's name, the saved spawn key and the world record; they must
// agree for the stored town to belong to the world being opened.
constexpr int CITY_WORLD_ID = 4841;
constexpr double OPEN_TIMEOUT_SECONDS = 60.0;

void open_city_ms(benchmark::State& state)
{
    PresetCities::Load(std::string(PALOMIR_BAKED_DIR) + "/cities/");
    const auto city = PresetCities::ForBiome("Land");
    if (!city) {
        state.SkipWithError("no baked city");
        return;
    }
    for (auto _ : state) {
        // The folder is local to the iteration, so changes cached by one opening don't carry over
        // to the next.
        TempFolder device("city-bench");
        DataFolder::SetPath(device.String());
        // The device keeps the town as the world's accepted edits, as after its creation.
        const std::string cache = device.String() + "/NeoCache/";
        Files::CreateFolder(cache);
        Files::Write(cache + std::to_string(CITY_WORLD_ID) + "_outdate.ss",
                     city->compressedSnapshotData);
        SetViewDistance(VIEW_DISTANCE);
        if (!StartEngine(state)) {
            return;
        }
        // Removes any spawn position kept under this world's id by an earlier run, leaving the
        // town's own spawn as the place to start from.
        Prefs::DeleteKey("spawnPosition" + std::to_string(CITY_WORLD_ID));
        const glm::vec3 spawn(city->spawn);
        Ref<SceneObject> viewpoint = Viewpoint(spawn);
        // Content is loaded before the clock starts: the figure is the town's.
        const auto biomes = ShippedBiomes();
        const Stopwatch::time_point start = Stopwatch::now();
        CurrentWorld record;
        record.id = CITY_WORLD_ID;
        record.isMine = true;
        record.serializeVersion = city->serializeVersion;
        record.spawnPointPos = spawn;
        // The record must be current before CreateWorld, which leaves the world's setup untouched
        // and relies on storage. The cell count follows from the town's version: its height times
        // the cells in one layer.
        WorldState::SetCurrent(record, std::make_shared<NeoWorldData>(
                                           CITY_WORLD_ID, city->seed, city->biomeName,
                                           VoxelData::HeightForVersion(city->serializeVersion) *
                                               VoxelData::SqrChunkWidth,
                                           cache));
        const World& world = CreateWorld(viewpoint, ShippedPalette(), biomes);
        Engine::Step();
        bool meshed = true;
        // ViewMeshed is false while there are no active chunks, so a world that hasn't begun
        // loading doesn't count as finished. The limit is checked between steps, so one long step
        // can run past it.
        while (!ViewMeshed(world)) {
            if (MillisSince(start) > OPEN_TIMEOUT_SECONDS * 1000.0) {
                meshed = false;
                break;
            }
            Engine::Step();
        }
        // The time and the chunk count are taken before the teardown, which would otherwise add to
        // the first and clear the second.
        const double ms = MillisSince(start);
        state.counters["chunks"] = static_cast<double>(World::ActiveChunks().Count());
        WorldState::ResetForTests();
        Engine::Shutdown();
        // Checked after the shutdown, so a timeout doesn't leave the engine running.
        if (!meshed) {
            state.SkipWithError("the town never finished meshing");
            return;
        }
        // Manual time is given in seconds: 2500 ms is passed as 2.5.
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(open_city_ms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace palomir
