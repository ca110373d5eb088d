// Whether memory stays level over a long session: a world is entered, flown over and left again
// and again, and the game's resident memory is compared between an early and a late round.
#include "tests/support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace palomir {

namespace {

/// Rounds before the first measure: caches, pools and the allocator have settled by then.
constexpr int EARLY_ROUND = 5;
constexpr int LATE_ROUND = 50;
constexpr double FLY_SECONDS = 4.0;
constexpr double KIB_PER_MIB = 1024.0;
constexpr int CLOSE_TRIES = 3;

std::string GameBinary()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "palomir").string();
}

/// The resident memory of a process in MiB; negative when it cannot be read.
double ResidentMib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0.0;
            fields >> kib;
            return kib / KIB_PER_MIB;
        }
    }
    return -1.0;
}

bool ClickWhenShown(GameDriver& game, const std::string& label)
{
    if (!game.WaitShown(label)) {
        return false;
    }
    game.Click(label);
    return true;
}

/// Enters the newest world, flies up and ahead over it, and leaves to Home. Answers what went
/// wrong, or nothing.
std::optional<std::string> EnterFlyLeave(GameDriver& game)
{
    game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    if (!ClickWhenShown(game, "Play")) {
        return "Home showed no Play";
    }
    if (!game.WaitForScene("Main")) {
        return "the world never opened";
    }
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    if (game.IsShown("Skip")) {
        game.Click("Skip");
    }
    game.FlyAhead(FLY_SECONDS);
    // Gifts for time played open by themselves over a long session; a player closes them.
    for (int tries = 0; tries < CLOSE_TRIES && !game.IsShown("Exit"); ++tries) {
        game.KeyDown("Escape");
        game.KeyUp("Escape");
        game.Advance(GameDriver::SHOWN_POLL_SECONDS);
    }
    if (!ClickWhenShown(game, "Exit")) {
        return "the world showed no Exit";
    }
    if (!game.WaitForScene("Home")) {
        return "leaving never reached Home";
    }
    return std::nullopt;
}

/// The growth of resident memory from the 5th to the 50th round of entering a world, flying
/// and leaving; with `drawn` off no frame is drawn, which leaves the renderer's share out.
void Soak(benchmark::State& state, bool drawn, const std::string& figure)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameDriver game(GameBinary());
    // Snow laid over a long session would bury the spawn point.
    std::ofstream(game.DataFolder() / "remote_config.json") << R"({"weather_enable": false})";
    if (!game.Start() || !game.ReachHome() || !ClickWhenShown(game, "New world") ||
        !ClickWhenShown(game, "Create") || !game.WaitForScene("Main")) {
        state.SkipWithError("no world could be made");
        return;
    }
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    if (!ClickWhenShown(game, "Exit") || !game.WaitForScene("Home")) {
        state.SkipWithError("the new world could not be left");
        return;
    }
    if (!drawn) {
        game.Send("drawing off");
    }
    double early = 0.0;
    double late = 0.0;
    for (auto _ : state) {
        for (int round = 1; round <= LATE_ROUND; ++round) {
            if (const auto fault = EnterFlyLeave(game)) {
                game.Screenshot("soak-fault");
                const std::string message = fmt::format("round {}: {}", round, *fault);
                state.SkipWithError(message.c_str());
                return;
            }
            if (round == EARLY_ROUND) {
                early = ResidentMib(game.ProcessId());
            }
        }
        late = ResidentMib(game.ProcessId());
    }
    state.counters[figure + "_growth_mb"] = late - early;
    state.counters[figure + "_early_mb"] = early;
    game.Quit();
}

void soak_rss_growth_mb(benchmark::State& state)
{
    Soak(state, true, "soak_rss");
}
BENCHMARK(soak_rss_growth_mb)->Iterations(1)->Unit(benchmark::kSecond);

void soak_undrawn_rss_growth_mb(benchmark::State& state)
{
    Soak(state, false, "soak_undrawn_rss");
}
BENCHMARK(soak_undrawn_rss_growth_mb)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

} // namespace palomir
