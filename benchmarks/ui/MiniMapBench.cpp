// The full-screen map: from the press that opens it to the end of its first frame, in a world
// whose view is built.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchmarks/support/WorldViews.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/minimap/MiniMapController.h"
#include "ui/minimap/MiniMapView.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

using bench::Stopwatch;

// Times the full-screen map from Show to the end of the next engine step, over land that has
// already been loaded. The view distance, engine, icons and world are prepared first, and the map
// is built once and reopened in each iteration. Hiding it happens after the time is recorded.
constexpr int VIEW_DISTANCE = 6;
// 4808 is 300 * 16 + 8, the middle of a chunk on both axes.
constexpr glm::vec3 SPAWN{4808.0f, 60.0f, 4808.0f};
// A minimum: Settle goes on past it until the world reports that it is ready.
constexpr int SETTLE_FRAMES = 400;

void minimap_open_ms(benchmark::State& state)
{
    bench::SetViewDistance(VIEW_DISTANCE);
    if (!bench::StartEngine(state)) {
        return;
    }
    BlockIcons::Load(PALOMIR_BAKED_DIR);
    Prefs::DeleteKey("spawnPosition0");
    bench::CreateLand(bench::Viewpoint(SPAWN), SPAWN);
    bench::Settle(SETTLE_FRAMES);
    Ref<MiniMapController> map = MiniMapView::Build(Canvas::CreateScreen("Popups"));
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        map->Show();
        Engine::Step();
        const double ms = bench::MillisSince(start);
        // The counter keeps the slowest opening while the benchmark reports the mean: 12, 9, 9, 9
        // and 9 ms give 12 and 9.6.
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
        map->Hide();
        // This untimed step lets the hidden state run for a frame, so the next Show starts from a
        // closed map.
        Engine::Step();
    }
    state.counters["minimap_open_ms"] = worst;
    Engine::Shutdown();
}
BENCHMARK(minimap_open_ms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
} // namespace palomir
