// The real game, drawn by Mesa's software renderer: its frame rate uncapped at 1280 × 720 at
// each graphics quality level (the default, full render scale, last) while standing in a
// grassland world, and the memory its process takes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameDriver.h"

namespace palomir {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// Game time for the view around the spawn to be populated, lit and meshed.
constexpr double BUILD_SECONDS = 10.0;
/// Drawn frames that are timed.
constexpr int TIMED_FRAMES = 120;
/// Game time spent standing there before the memory is read.
constexpr double STANDING_SECONDS = 5.0;

std::string GameBinary()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "palomir").string();
}

/// The grassland world of seed 1234 in a 1280 × 720 window, offscreen on the software renderer.
GameDriver OpenGrassland()
{
    return GameDriver(GameBinary(),
                      {"--open-world", "Land", "--seed", "1234", "--size", "1280x720"});
}

/// Before the game starts: the graphics quality level it finds stored, as a player leaves it.
void StoreQuality(const GameDriver& game, int level)
{
    std::ofstream prefs(game.DataFolder() / "prefs.json");
    prefs << R"({"ints": {"Setting_GQ": )" << level << R"(}, "floats": {}, "strings": {}})";
}

/// A process's resident-set high-water mark, from the kernel.
double PeakResidentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

/// CPU seconds a process has used on all its threads (the renderer's included).
double ProcessCpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 1; i <= 13 && rest >> field; ++i) {
        if (i >= 12) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void software_fps(benchmark::State& state)
{
    GameDriver game = OpenGrassland();
    StoreQuality(game, static_cast<int>(state.range(0)));
    if (!game.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.Advance(BUILD_SECONDS);
    game.Frames(10); // the first drawn frames upload the meshes
    double seconds = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds(game.ProcessId());
        const auto start = Stopwatch::now();
        game.Frames(TIMED_FRAMES);
        seconds = std::chrono::duration<double>(Stopwatch::now() - start).count();
        cpu = ProcessCpuSeconds(game.ProcessId()) - cpuBefore;
    }
    state.counters["software_fps"] = seconds > 0.0 ? TIMED_FRAMES / seconds : 0.0;
    // The work of a frame on all cores, which a busy machine does not change as much.
    state.counters["software_frame_cpu_ms"] = cpu * 1000.0 / TIMED_FRAMES;
    game.Quit();
}
// Low, Medium, then High, the default, whose figure is the one kept.
BENCHMARK(software_fps)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void peak_rss_mb(benchmark::State& state)
{
    GameDriver game = OpenGrassland();
    if (!game.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    double megabytes = 0.0;
    for (auto _ : state) {
        game.Advance(BUILD_SECONDS);
        game.Advance(STANDING_SECONDS);
        megabytes = PeakResidentMegabytes(game.ProcessId());
    }
    state.counters["peak_rss_mb"] = megabytes;
    game.Quit();
}
BENCHMARK(peak_rss_mb)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace palomir
