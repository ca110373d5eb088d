// The real program, started as a separate process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace palomir {

/// One run of the game binary offscreen, with no sound card, its standard output and error
/// going to a file. Killed when dropped while still running.
class GameProcess {
public:
    /// `binary` is a path, or a program found on the path. With a `display`, the game opens a real
    /// window on that X display instead; with `NO_DISPLAY` it starts as on a machine with no
    /// display at all.
    static constexpr const char* NO_DISPLAY = "none";
    GameProcess(const std::string& binary, std::vector<std::string> args,
                const std::string& outputFile, const std::string& display = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    void Signal(int signal);
    /// The exit code, or -1 when it did not exit by itself within the time or died of a signal.
    int Wait(std::chrono::seconds timeout = std::chrono::seconds(20));
    /// Whether it has ended, without waiting. An ended game's exit code is in `ExitCode`.
    bool HasExited();
    int ExitCode() const { return exitCode; }
    /// SIGKILL, and waits for it.
    void Kill();

private:
    pid_t pid = -1;
    bool exited = false;
    int exitCode = -1;
};

} // namespace palomir
