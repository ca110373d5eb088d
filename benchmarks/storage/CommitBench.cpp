// The device commit of a region world: 100,000 edits in one region written through
// `WorldState::Commit(false)`, as a whole and as the share the main thread spends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"

namespace palomir {
namespace {

constexpr int EDITS = 100000;
constexpr int CELLS = 256 * 128;
constexpr int REGION_CHUNKS = 8;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

/// Runs commits of a world holding 100,000 edits over the 64 chunks of one region, reporting
/// either the whole commit or the main thread's part of it.
void RunCommit(benchmark::State& state, const char* figure, bool wholeCommit)
{
    std::string folder = (std::filesystem::temp_directory_path() / "palomir-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    WorldState::SetCurrent({1, true, 10, {}},
                           std::make_shared<NeoWorldData>(1, 1, "Land", CELLS, folder + "/"));
    uint32_t random = 11;
    for (int i = 0; i < EDITS; ++i) {
        random = random * 1664525u + 1013904223u;
        const ChunkCoord chunk(static_cast<int>(random >> 8) % REGION_CHUNKS,
                               static_cast<int>(random >> 16) % REGION_CHUNKS);
        WorldState::OnBlockDataChanged(chunk, static_cast<int>(random >> 4) % CELLS,
                                       static_cast<CellWord>(1 + (random >> 24)));
    }
    double total = 0;
    for (auto _ : state) {
        WorldState::MarkAsDirty();
        const auto start = Clock::now();
        WorldState::Commit(false);
        const auto scheduled = Clock::now();
        WorldState::CompleteCommit();
        const auto done = Clock::now();
        const double ms = Milliseconds((wholeCommit ? done : scheduled) - start);
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters[figure] = total / static_cast<double>(state.iterations());
    WorldState::SetCurrent({}, nullptr);
    std::filesystem::remove_all(folder);
}

void commit_100k_edits_ms(benchmark::State& state)
{
    RunCommit(state, "commit_100k_edits_ms", true);
}
BENCHMARK(commit_100k_edits_ms)->UseManualTime()->Unit(benchmark::kMillisecond);

void commit_main_thread_ms(benchmark::State& state)
{
    RunCommit(state, "commit_main_thread_ms", false);
}
BENCHMARK(commit_main_thread_ms)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace palomir
