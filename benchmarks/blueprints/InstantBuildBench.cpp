// An instant build of a blueprint of over ten thousand blocks into an open world, drawing
// aside: every cell written, the chunks relit and queued for their meshes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/WorldViews.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "tests/support/TempFolder.h"
#include "voxel/data/VoxelData.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

using namespace bench;

constexpr int VIEW_DISTANCE = 4;
constexpr glm::vec3 SPAWN{4808.0f, 60.0f, 4808.0f};
/// 22³ = 10,648 cells, every one a block: stone bricks with a glass core, so light matters.
constexpr int SIDE = 22;
/// Each build goes onto untouched land of its own, all inside the loaded view.
constexpr glm::ivec3 SITES[] = {{4770, 70, 4770}, {4797, 70, 4797}, {4824, 70, 4770}};
constexpr double OPEN_TIMEOUT_MS = 60000.0;

std::vector<uint16_t> Cube()
{
    constexpr uint16_t STONE_BRICKS = 9;
    constexpr uint16_t GLASS = 7;
    std::vector<uint16_t> cells(static_cast<size_t>(SIDE * SIDE * SIDE), STONE_BRICKS);
    for (size_t i = 0; i < cells.size(); i += 7) {
        cells[i] = GLASS;
    }
    return cells;
}

void instant_build_10k_blocks_ms(benchmark::State& state)
{
    TempFolder device("instant-build-bench");
    DataFolder::SetPath(device.String());
    SetViewDistance(VIEW_DISTANCE);
    if (!StartEngine(state)) {
        return;
    }
    {
        const auto blueprint = BlueprintCollection::ImportBlueprint(
            BluePrint::FromCells("Block", {SIDE, SIDE, SIDE}, Cube()).ToBytes());
        const World& world = CreateLand(Viewpoint(SPAWN), SPAWN);
        const auto start = Stopwatch::now();
        Engine::Step();
        while (!ViewMeshed(world) && MillisSince(start) < OPEN_TIMEOUT_MS) {
            Engine::Step();
        }
        std::vector<double> times;
        for (auto _ : state) {
            for (const glm::ivec3 site : SITES) {
                BlueprintProgressInfo info;
                info.blueprintID = blueprint->UniqueId();
                info.position = site;
                const Ref<BlueprintGroupVisualizer> ghost = BlueprintGroupVisualizer::Create();
                ghost->Init(info, {}, true);
                const auto before = Stopwatch::now();
                ghost->FinishAll();
                times.push_back(MillisSince(before));
                ghost->Owner().Destroy();
                Engine::Step();
            }
        }
        int standing = 0;
        for (int x = 0; x < SIDE; ++x) {
            for (int y = 0; y < SIDE; ++y) {
                for (int z = 0; z < SIDE; ++z) {
                    standing += World::GetBlockId(SITES[0] + glm::ivec3(x, y, z)) != 0;
                }
            }
        }
        std::sort(times.begin(), times.end());
        state.counters["standing"] = standing;
        // The slowest of the builds.
        state.counters["instant_build_10k_blocks_ms"] = times.back();
        state.counters["blocks"] = static_cast<double>(blueprint->blockCount);
    }
    BlueprintCollection::Clear();
    Engine::Shutdown();
    DataFolder::SetPath("");
}
BENCHMARK(instant_build_10k_blocks_ms)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace palomir
