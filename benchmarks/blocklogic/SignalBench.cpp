// One signal tick that carries a button's pulse through a thousand wires laid in an open world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <time.h>

#include "benchmarks/support/WorldViews.h"
#include "blocklogic/function/BlockFunctionBinder.h"
#include "blocklogic/signal/ElectricFlow.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

using bench::Stopwatch;

/// Milliseconds of processor time this thread has used: unlike the wall clock, it does not
/// count the time other processes of a loaded machine take from the tick.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

constexpr int VIEW_DISTANCE = 4;
constexpr glm::vec3 SPAWN{4808.0f, 60.0f, 4808.0f};
constexpr int SETTLE_FRAMES = 400;
/// 40 × 25 wires: a thousand, spread over several chunks.
constexpr int ROWS = 25;
constexpr int COLUMNS = 40;
constexpr int LAYER = 70;

void signal_tick_1000_wires_ms(benchmark::State& state)
{
    bench::SetViewDistance(VIEW_DISTANCE);
    if (!bench::StartEngine(state)) {
        return;
    }
    BlockPallete loaded =
        BlockPalleteLoader::LoadFolder(BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
                                       BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR));
    BlockFunctionBinder::Game().Bind(loaded);
    const auto palette = std::make_shared<const BlockPallete>(std::move(loaded));
    const auto biomes = std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*palette));
    Prefs::DeleteKey("spawnPosition0");
    bench::CreateLand(bench::Viewpoint(SPAWN), SPAWN, palette, biomes);
    bench::Settle(SETTLE_FRAMES);
    const glm::ivec3 corner{static_cast<int>(SPAWN.x) - COLUMNS / 2, LAYER,
                            static_cast<int>(SPAWN.z) - ROWS / 2};
    const int wire = palette->Find("Wire")->blockId;
    int laid = 0;
    for (int z = 0; z < ROWS; ++z) {
        for (int x = 0; x < COLUMNS; ++x) {
            laid +=
                World::Instance()->PlaceBlockFree(corner + glm::ivec3(x, 0, z), wire, 0) != nullptr;
        }
    }
    const glm::ivec3 button = corner - glm::ivec3(1, 0, 0);
    World::Instance()->PlaceBlockFree(button, palette->Find("Switch Button")->blockId, 0);
    Engine::Step();
    if (laid != ROWS * COLUMNS) {
        state.SkipWithError("the wires did not all fit in loaded chunks");
        Engine::Shutdown();
        return;
    }
    BlockFunction* press = palette->Find("Switch Button")->blockFunction.get();
    ElectricFlow::ClearAll();
    double worst = 0.0;
    double worstCpu = 0.0;
    for (auto _ : state) {
        press->Interact(button, SignalType::ManualInteract, nullptr);
        const auto start = Stopwatch::now();
        const double cpuStart = ThreadCpuMs();
        ElectricFlow::RedStoneTick();
        worstCpu = std::max(worstCpu, ThreadCpuMs() - cpuStart);
        const double ms = bench::MillisSince(start);
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["signal_tick_1000_wires_ms"] = worst;
    // The worst tick's own work: far below the wall time, the difference is the machine's load.
    state.counters["signal_tick_1000_wires_cpu_ms"] = worstCpu;
    ElectricFlow::ClearAll();
    Engine::Shutdown();
}
BENCHMARK(signal_tick_1000_wires_ms)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

} // namespace
} // namespace palomir
