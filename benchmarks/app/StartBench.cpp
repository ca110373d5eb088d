// How long a player waits from starting the game until Home is on the screen.
#include "tests/support/GameDriver.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace palomir {

namespace {

using namespace std::chrono_literals;
constexpr auto GIVE_UP_AFTER = 60s;
constexpr std::string_view HOME_LINE = "Home shown ";

std::string GameBinary()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "palomir").string();
}

/// Starts the game on `data`, waits until it reports Home drawn, and quits it. Answers the
/// milliseconds from starting the process until then (to within the 5 ms the log is looked at),
/// or a negative number when it never got there.
double StartToHome(const std::filesystem::path& data, const std::string& logName)
{
    const std::string binary = GameBinary();
    const std::string dataDir = data.string();
    std::vector<std::string> args{binary, "--data-dir", dataDir};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (data / logName).string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1.0;
    }
    double millis = -1.0;
    const auto end = std::chrono::steady_clock::now() + GIVE_UP_AFTER;
    while (millis < 0.0 && std::chrono::steady_clock::now() < end) {
        std::ifstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find(HOME_LINE) != std::string::npos) {
                millis = std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - start)
                             .count();
            }
        }
        std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return millis;
}

/// A second start: the data folder, caches and embedded server's database exist already.
void start_to_home_ms(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The first start asks the new player for a name, so a player's hands are needed.
    GameDriver first(GameBinary());
    if (!first.Start() || !first.ReachHome()) {
        state.SkipWithError("the game did not reach Home");
        return;
    }
    first.Quit();
    const std::filesystem::path data = first.DataFolder();
    double millis = 0.0;
    for (auto _ : state) {
        millis = StartToHome(data, "second.txt");
        if (millis < 0.0) {
            state.SkipWithError("the game did not reach Home on its second start");
            return;
        }
    }
    state.counters["start_to_home_ms"] = millis;
}
BENCHMARK(start_to_home_ms)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace palomir
