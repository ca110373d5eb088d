/*
 * Runs a program as a child process and follows it until it is reaped. The constructor spawns it,
 * Wait polls HasExited, and Kill asks HasExited before it sends anything. HasExited and Kill are
 * where the child is reaped, and both set `exited`, after which the pid is no longer signalled or
 * waited for.
 */
#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace palomir {

namespace {
constexpr auto POLL_PERIOD = std::chrono::milliseconds(20);
} // namespace

GameProcess::GameProcess(const std::string& binary, std::vector<std::string> args,
                         const std::string& outputFile, const std::string& display)
{
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: standard error then shares that file's offset, so the two streams
    // append to each other instead of overwriting.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // These calls change this process's own environment, so they must come before the loop that
    // copies it for the child.
    if (display.empty()) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else if (display != NO_DISPLAY) {
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> env;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        const bool names = entry.starts_with("SDL_VIDEODRIVER=") || entry.starts_with("DISPLAY=") ||
                           entry.starts_with("WAYLAND_DISPLAY=") ||
                           entry.starts_with("XDG_RUNTIME_DIR=");
        // With `NO_DISPLAY`, "DISPLAY=:0" is left out of the child's list while "PATH=/bin" stays.
        if (!(display == NO_DISPLAY && names)) {
            env.push_back(*variable);
        }
    }
    env.push_back(nullptr);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) {
        // A pid of -1 makes `Started` false and `HasExited` true, so Wait returns -1 at once.
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess()
{
    Kill();
}

void GameProcess::Signal(int signal)
{
    if (pid > 0 && !exited) {
        ::kill(pid, signal);
    }
}

bool GameProcess::HasExited()
{
    if (pid <= 0 || exited) {
        return true;
    }
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs.
    if (::waitpid(pid, &status, WNOHANG) != pid) {
        return false;
    }
    exited = true;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int GameProcess::Wait(std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!HasExited()) {
        // Checked after HasExited, so even a zero timeout polls once. A child that runs out of
        // time is left running.
        if (std::chrono::steady_clock::now() >= end) {
            return -1;
        }
        std::this_thread::sleep_for(POLL_PERIOD);
    }
    return exitCode;
}

void GameProcess::Kill()
{
    // Asking first keeps the real exit code of a game that has already ended.
    if (pid > 0 && !HasExited()) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        exited = true;
        exitCode = -1;
    }
}

} // namespace palomir
