// The full-screen map: from the press that opens it to the end of its first frame, in a world
// whose view is built.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/minimap/MiniMapController.h"
#include "ui/minimap/MiniMapView.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int VIEW_DISTANCE = 6;
constexpr glm::vec3 SPAWN{4808.0f, 60.0f, 4808.0f};
constexpr int SETTLE_FRAMES = 400;

void minimap_open_ms(benchmark::State& state)
{
    VoxelData::ViewDistanceInChunks = VIEW_DISTANCE;
    VoxelData::SqrViewDistanceInChunks = VIEW_DISTANCE * VIEW_DISTANCE;
    EngineOptions options;
    options.drawing = false;
    options.targetFrameRate = 0;
    std::string why;
    if (!Engine::Init(options, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto palette = std::make_shared<const BlockPallete>(
        BlockPalleteLoader::LoadFolder(BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
                                       BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR)));
    const auto biomes = std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*palette));
    BlockIcons::Load(PALOMIR_BAKED_DIR);
    Prefs::DeleteKey("spawnPosition0");
    Ref<SceneObject> viewpoint = SceneObject::Create("viewpoint");
    viewpoint->GetTransform().SetPosition(SPAWN);
    SceneObject::Create("World", {}, [&](SceneObject& o) {
        auto& world = o.AddComponent<World>();
        world.blocktypes = palette;
        world.biomes = biomes;
        world.player = viewpoint;
        world.setup.seed = 1234;
        world.setup.biomeName = "Land";
        world.setup.spawnPoint = SPAWN;
    });
    for (int frame = 0; frame < SETTLE_FRAMES || !World::IsWorldReady(); ++frame) {
        Engine::Step();
    }
    Ref<MiniMapController> map = MiniMapView::Build(Canvas::CreateScreen("Popups"));
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        map->Show();
        Engine::Step();
        const double ms =
            std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
        map->Hide();
        Engine::Step();
    }
    state.counters["minimap_open_ms"] = worst;
    Engine::Shutdown();
}
BENCHMARK(minimap_open_ms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
} // namespace palomir
