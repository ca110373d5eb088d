// The open world as the game runs it, drawing aside: opening a world at view distance 9 from
// world storage's load, flying over it, and an edit until its new mesh is in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/support/WorldViews.h"
#include "blocklogic/weather/SnowJob.h"
#include "blocklogic/weather/WeatherScene.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "foundation/math/CommonMath.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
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

constexpr int VIEW_DISTANCE = 9;
constexpr glm::vec3 SPAWN{4808.0f, 60.0f, 4808.0f};
constexpr int WORLD_ID = 1;
constexpr int SEED = 1234;
/// A region world as new worlds are made now, 128 cells high.
constexpr int SERIALIZE_VERSION = 10;
constexpr float FLYING_SPEED = 10.0f; // blocks a second
constexpr int FLIGHT_FRAMES = 900;
constexpr int EDITS = 25;
/// 30 s at 45 frames a second: the first snow pass and most of the second.
constexpr int SNOW_FRAMES = 1350;
constexpr double OPEN_TIMEOUT_SECONDS = 60.0;

/// The engine on the real clock with drawing off, and a grassland world opened from world storage
/// on a fresh device folder, around a viewpoint.
class OpenedWorld {
public:
    OpenedWorld()
    {
        SetViewDistance(VIEW_DISTANCE);
        DataFolder::SetPath(device.String());
        std::string why;
        ok = Engine::Init(HeadlessOptions(), &why);
        if (!ok) {
            error = why;
            return;
        }
        const auto biomes = ShippedBiomes();
        // Every run starts at the same spot: a position saved by an earlier run (the world keeps
        // the player's position every 2 s) would move the view away from the measured cells.
        Prefs::DeleteKey("spawnPosition" + std::to_string(WORLD_ID));
        viewpoint = Viewpoint(SPAWN);
        auto record = std::make_shared<WorldModel>();
        record->Id = WORLD_ID;
        record->Name = "Bench";
        record->BiomeName = "Land";
        record->seed = SEED;
        record->serializeVersion = SERIALIZE_VERSION;
        record->SpawnPoint = CommonMath::ToStringBase64(SPAWN);
        // As the world list opens a world: storage loads it, then the world scene starts and
        // waits for it.
        start = Stopwatch::now();
        WorldState::LoadWorld(record, [this](bool loaded) {
            if (!loaded) {
                error = "world storage did not load the world";
            }
        });
        world = &CreateWorld(viewpoint, ShippedPalette(), biomes);
    }
    ~OpenedWorld()
    {
        if (ok) {
            Engine::Shutdown();
        }
        WorldState::SetCurrent({}, nullptr);
    }
    /// Runs frames until the view is meshed; the milliseconds it took from the world's load.
    double UntilMeshed()
    {
        Engine::Step();
        while (!ViewMeshed(*world)) {
            if (!error.empty()) {
                return -1.0;
            }
            if (MillisSince(start) > OPEN_TIMEOUT_SECONDS * 1000.0) {
                error = "the view never finished meshing";
                return -1.0;
            }
            Engine::Step();
        }
        return MillisSince(start);
    }

    TempFolder device{"world-bench"};
    bool ok = false;
    std::string error;
    World* world = nullptr;
    Ref<SceneObject> viewpoint;
    Stopwatch::time_point start;
};

void open_world_ms(benchmark::State& state)
{
    for (auto _ : state) {
        OpenedWorld opened;
        if (!opened.ok) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        const double ms = opened.UntilMeshed();
        if (ms < 0) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        state.counters["chunks"] = static_cast<double>(World::ActiveChunks().Count());
    }
}
BENCHMARK(open_world_ms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void frame_cpu_p99_ms(benchmark::State& state)
{
    OpenedWorld opened;
    if (!opened.ok || opened.UntilMeshed() < 0) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::vector<double> frames;
    frames.reserve(FLIGHT_FRAMES);
    for (auto _ : state) {
        auto last = Stopwatch::now();
        for (int i = 0; i < FLIGHT_FRAMES; ++i) {
            const auto before = Stopwatch::now();
            const float dt = std::chrono::duration<float>(before - last).count();
            last = before;
            Transform& t = opened.viewpoint->GetTransform();
            t.SetPosition(t.Position() + glm::vec3(FLYING_SPEED * dt, 0.0f, 0.0f));
            Engine::Step();
            frames.push_back(MillisSince(before));
            // A frame of the game's 45 a second: the workers get the rest of it.
            std::this_thread::sleep_until(before + std::chrono::microseconds(1000000 / 45));
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_cpu_p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["median_ms"] = frames[frames.size() / 2];
}
BENCHMARK(frame_cpu_p99_ms)->Unit(benchmark::kMillisecond)->Iterations(1);

void edit_to_screen_ms(benchmark::State& state)
{
    OpenedWorld opened;
    if (!opened.ok || opened.UntilMeshed() < 0) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::vector<double> times;
    ChunkCoord waitingFor;
    bool shown = false;
    World::OnChunkMeshBuilt().Subscribe(*opened.world,
                                        [&](ChunkCoord c) { shown = shown || c == waitingFor; });
    for (auto _ : state) {
        for (int i = 0; i < EDITS; ++i) {
            const glm::ivec3 cell{4800 + i, 70, 4805};
            waitingFor = ChunkCoord(cell);
            shown = false;
            const auto start = Stopwatch::now();
            opened.world->PlaceBlockFree(cell, i % 2 == 0 ? 2 : 3, 0);
            while (!shown && MillisSince(start) < OPEN_TIMEOUT_SECONDS * 1000.0) {
                Engine::Step();
            }
            times.push_back(MillisSince(start));
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["edit_to_screen_ms"] = times[times.size() / 2];
}
BENCHMARK(edit_to_screen_ms)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Frames while snow falls and settles: the falling field around a camera at the viewpoint and
/// the first two snow passes over the land, drawing aside.
void snowfall_frame_cpu_p99_ms(benchmark::State& state)
{
    OpenedWorld opened;
    if (!opened.ok || opened.UntilMeshed() < 0) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    SnowJob::BakeNonSnowableBlocks(*ShippedPalette());
    opened.viewpoint->AddComponent<Camera>();
    WeatherScene::Build();
    WeatherSystemController* weather = WeatherSystemController::Instance();
    Engine::Step();
    weather->SetWeather(weather->weathers[1]);
    std::vector<double> frames;
    frames.reserve(SNOW_FRAMES);
    for (auto _ : state) {
        for (int i = 0; i < SNOW_FRAMES; ++i) {
            const auto before = Stopwatch::now();
            Engine::Step();
            frames.push_back(MillisSince(before));
            std::this_thread::sleep_until(before + std::chrono::microseconds(1000000 / 45));
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["snowfall_frame_cpu_p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["snowfall_median_ms"] = frames[frames.size() / 2];
}
BENCHMARK(snowfall_frame_cpu_p99_ms)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace palomir
