// A bot's route across the whole search window, over uneven ground with pillars.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "actors/ai/BotAIBrain.h"

namespace palomir {
namespace {

constexpr int H = 128;
constexpr int W = BotAIBrain::WINDOW;
constexpr CellWord STONE = 3;

/// Where a cell lies in the column-major block of cells.
size_t CellIndex(int x, int y, int z)
{
    const auto side = static_cast<size_t>(W);
    return static_cast<size_t>(z) + side * (static_cast<size_t>(x) + side * static_cast<size_t>(y));
}

std::vector<CellWord> Ground()
{
    std::vector<CellWord> cells(static_cast<size_t>(W) * W * H, 0);
    uint32_t random = 5;
    for (int x = 0; x < W; ++x) {
        for (int z = 0; z < W; ++z) {
            random = random * 1664525u + 1013904223u;
            // Ground that rises a block at a time towards the far corner, with pillars to walk
            // round.
            const int ground = 30 + (x + z) / 16;
            const int top = (random >> 24) % 11 == 0 ? ground + 3 : ground;
            for (int y = 0; y <= top; ++y) {
                cells[CellIndex(x, y, z)] = STONE;
            }
        }
    }
    return cells;
}

/// The free cell standing on the ground of a column.
glm::ivec3 OnGround(const std::vector<CellWord>& cells, int x, int z)
{
    int y = H - 1;
    while (y > 0 && cells[CellIndex(x, y - 1, z)] == 0) {
        --y;
    }
    return {x, y, z};
}

void BM_FindPath(benchmark::State& state)
{
    const std::vector<CellWord> cells = Ground();
    const glm::ivec3 start = OnGround(cells, 1, 1);
    const glm::ivec3 goal = OnGround(cells, 30, 30);
    double total = 0.0;
    size_t found = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const auto path = BotAIBrain::FindPathInWindow(cells, {0, 0}, H, start, goal, {});
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        found = path.size();
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["find_path_ms"] = total / static_cast<double>(state.iterations());
    state.counters["find_path_cells"] = static_cast<double>(found);
}
BENCHMARK(BM_FindPath)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace palomir
