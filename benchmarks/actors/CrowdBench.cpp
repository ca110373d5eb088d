// A busy shared world, drawing aside: twenty bots and thirty animals about the player, and
// what one frame of the main thread costs with them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/bots/BotTemplates.h"
#include "actors/bots/HintInstructions.h"
#include "actors/mobs/AnimalCatalogue.h"
#include "actors/player/PlayerBuilder.h"
#include "benchmarks/support/WorldViews.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "voxel/data/VoxelData.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

using namespace bench;

// Measures the main thread's cost of a frame in a populated world. The order of setup matters:
// view distance, manual clock and seed come before the engine starts, the land is meshed before
// the hints read its blocks, and the hints are laid before the runners that follow them appear.
// After a settling run, the same Frame step is timed 1200 times, and the sorted samples give the
// 99th percentile and the mean. Engine, hints and clock are global state, so the end of the
// benchmark puts them back.
constexpr int VIEW_DISTANCE = 4;
constexpr glm::vec3 SPAWN{4808.5f, 60.0f, 4808.5f};
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int64_t EPOCH_MILLIS = 1'800'000'000'000;
constexpr int WANDERING = 10;
constexpr int VISITING = 5;
constexpr int RUNNERS = 5;
constexpr int ANIMALS = 30;
/// The crowd spreads out and the first path searches run before the timing starts.
constexpr int SETTLE_FRAMES = 180;
// At 60 frames a second this covers 20 simulated seconds, after 3 seconds of settling.
constexpr int TIMED_FRAMES = 1200;
// Bounds the wait for the meshes, so that a view that never completes cannot hang the run.
constexpr int BUILD_FRAME_LIMIT = 20000;
constexpr float SCATTER = 12.0f;
constexpr double PERCENTILE = 0.99;

/// CPU time of the calling thread, in milliseconds.
double ThreadCpuMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Time moves before the step, so each step sees a clock exactly one sixtieth of a second further
// on, however long the real frame took.
void Frame()
{
    Clock::Advance(FRAME_SECONDS);
    Engine::Step();
}

// Picks a point in a square of 24 by 24 blocks around SPAWN, at SPAWN's own height.
glm::vec3 Scattered(Random& random)
{
    return SPAWN +
           glm::vec3(random.Range(-SCATTER, SCATTER), 0.0f, random.Range(-SCATTER, SCATTER));
}

void crowd_frame(benchmark::State& state)
{
    SetViewDistance(VIEW_DISTANCE);
    Clock::SetManual(true, EPOCH_MILLIS);
    // The engine's shared generator and the local one below both have fixed seeds, so that runs
    // can be compared.
    Random::Global().Seed(1);
    EngineOptions options = HeadlessOptions();
    options.sound = false;
    if (!StartEngine(state, options)) {
        return;
    }
    Prefs::SetInt("IsTPS", 0);
    Ref<SceneObject> player = PlayerBuilder::Build(SPAWN);
    const World& world = CreateLand(player, SPAWN);
    for (int i = 0; i < BUILD_FRAME_LIMIT && !ViewMeshed(world); ++i) {
        Frame();
    }
    const auto costumes =
        CostumeCatalogueLoader::LoadFile(CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    Random random(7);
    // The runners' course: hints in a ring around the player, each pointing to the next.
    const glm::ivec3 centre(SPAWN);
    constexpr int HINTS = 8;
    constexpr int RING = 6;
    std::vector<glm::ivec3> ring;
    for (int i = 0; i < HINTS; ++i) {
        // With i = 1 the angle is 45 degrees, and 6 * 0.707 = 4.24 rounds to 4, giving the offset
        // (4, 0, 4). Rounding keeps every hint on a whole cell.
        const float a = static_cast<float>(i) * 6.2831853f / HINTS;
        glm::ivec3 cell = centre + glm::ivec3(glm::round(glm::vec3(std::cos(a), 0, std::sin(a)) *
                                                         static_cast<float>(RING)));
        cell.y = VoxelData::ChunkHeight() - 1;
        // Descends from the top of the chunk until the cell below holds a block, which leaves the
        // hint in the free cell on the ground. Stopping at y = 1 ends the search in a column
        // without blocks.
        while (cell.y > 1 && World::GetBlockId(cell - glm::ivec3(0, 1, 0)) == 0) {
            --cell.y;
        }
        ring.push_back(cell);
    }
    for (int i = 0; i < HINTS; ++i) {
        // The second argument is an offset, not a position: from (6, 0) to (4, 4) it is (-2, 4) in
        // x and z, plus any step in height. The modulo joins the last hint to the first and closes
        // the ring.
        HintInstructions::Add(ring[i], ring[(i + 1) % HINTS] - ring[i]);
    }
    std::vector<Ref<SceneObject>> crowd;
    auto spawn = [&](const SceneObject::Template& templ, glm::vec3 at) {
        crowd.push_back(SceneObject::Instantiate(templ, {}, "Crowd"));
        crowd.back()->GetTransform().SetPosition(at);
    };
    for (int i = 0; i < WANDERING; ++i) {
        spawn(BotTemplates::Wandering(costumes), Scattered(random));
    }
    for (int i = 0; i < VISITING; ++i) {
        spawn(BotTemplates::Visiting(costumes), Scattered(random));
    }
    for (int i = 0; i < RUNNERS; ++i) {
        // Runners start on the first five hints; the half block moves them from the cell's corner
        // to its middle.
        spawn(BotTemplates::InstructionFollowing(costumes),
              glm::vec3(ring[i % HINTS]) + glm::vec3(0.5f, 0.0f, 0.5f));
    }
    const auto& animals = AnimalCatalogue::Animals();
    for (int i = 0; i < ANIMALS; ++i) {
        // The modulo goes round the catalogue again when it has fewer than 30 kinds, and needs it
        // to hold at least one. Animals start 20 blocks below the bots, at y = 40.
        spawn(AnimalCatalogue::Template(animals[static_cast<size_t>(i) % animals.size()]),
              Scattered(random) + glm::vec3(0.0f, -20.0f, 0.0f));
    }
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        Frame();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < TIMED_FRAMES; ++i) {
            // Only this thread's processor time counts, so work done on other threads and time
            // spent waiting stay out of the sample.
            const double before = ThreadCpuMillis();
            Frame();
            frames.push_back(ThreadCpuMillis() - before);
        }
    }
    std::sort(frames.begin(), frames.end());
    // For 1200 frames this is 0.99 * 1199 = 1187.01, cut to index 1187, which leaves twelve
    // samples above it. It relies on the ascending sort.
    const auto at = static_cast<size_t>(PERCENTILE * static_cast<double>(frames.size() - 1));
    state.counters["crowd_frame_cpu_p99_ms"] = frames.empty() ? 0.0 : frames[at];
    double total = 0.0;
    for (const double f : frames) {
        total += f;
    }
    state.counters["crowd_frame_cpu_mean_ms"] = frames.empty() ? 0.0 : total / frames.size();
    // Visiting bots may leave at a point change; the count shows the crowd stayed a crowd.
    state.counters["crowd_alive"] = static_cast<double>(std::count_if(
        crowd.begin(), crowd.end(), [](const Ref<SceneObject>& o) { return bool(o); }));
    HintInstructions::Clear();
    Engine::Shutdown();
    Clock::SetManual(false);
}
BENCHMARK(crowd_frame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace palomir
