// The blueprint picker in the real game on the software renderer: from the press of the HUD's
// button to the end of the frame that shows it, every card's picture drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/GameDriver.h"

namespace palomir {
namespace {

using Stopwatch = std::chrono::steady_clock;

// Drives the real game through a new world and opens the picker five times, closing it after each.
// Every opening is timed on the wall clock around the click alone, so closing and settling cost
// nothing in the figures.
constexpr double WORLD_SETTLE_SECONDS = 5.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr int OPENINGS = 5;

std::string GameBinary()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "palomir").string();
}

// Checks first and advances the game after, up to 40 times at these constants, so a label already
// shown returns at once.
bool WaitShown(GameDriver& game, const std::string& label)
{
    for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS; waited += SHOWN_POLL_SECONDS) {
        if (game.IsShown(label)) {
            return true;
        }
        game.Advance(SHOWN_POLL_SECONDS);
    }
    return false;
}

void blueprint_picker_open_ms(benchmark::State& state)
{
    GameDriver game(GameBinary(), {"--size", "1280x720"});
    if (!game.Start() || !game.ReachHome() || !WaitShown(game, "New world")) {
        state.SkipWithError("the game did not reach Home");
        return;
    }
    game.Click("New world");
    game.Click("Create");
    if (!game.WaitForScene("Main")) {
        state.SkipWithError("the world did not open");
        return;
    }
    game.Advance(WORLD_SETTLE_SECONDS);
    double worst = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < OPENINGS; ++i) {
            const auto start = Stopwatch::now();
            game.Click("Blueprints");
            const double ms =
                std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
            worst = std::max(worst, ms);
            // Manual times add up within an iteration, so the benchmark's own time is the sum of
            // the five openings, while the counter holds the slowest.
            state.SetIterationTime(ms / 1000.0);
            game.KeyDown("Escape");
            // Escape stays down for two frames before its release, and the second that follows
            // separates this closing from the next timed click.
            game.Frames(2);
            game.KeyUp("Escape");
            game.Advance(1.0);
        }
    }
    state.counters["blueprint_picker_open_ms"] = worst;
    game.Quit();
}
BENCHMARK(blueprint_picker_open_ms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace palomir
