// The command line of the program.
#pragma once

#include <cstdint>
#include <string>

namespace palomir {

/// What the player asked for on the command line.
struct LaunchOptions {
    /// Empty: the default data folder.
    std::string dataDir;
    /// Empty: start the embedded server and use it.
    std::string serverUrl;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool developer = false;
    /// A developer's look at the land: opens a world of this biome straight away, with a
    /// free-flying camera in place of the player. Empty: start as usual.
    std::string openWorld;
    int openWorldSeed = 1;
    /// Tests: the socket of the driver that plays the game; empty for a player's game.
    std::string driverSocket;
    /// Tests: where the driven game's calendar starts, in Unix milliseconds.
    int64_t driverEpochMillis = DEFAULT_DRIVER_EPOCH_MILLIS;

    /// A fixed calendar day in 2027, so that driven runs see the same dates.
    static constexpr int64_t DEFAULT_DRIVER_EPOCH_MILLIS = 1'800'000'000'000;
};

/// The outcome of reading the command line: either run, or exit with `exitCode` after
/// printing `message` (help and version to standard output, an error to standard error).
struct LaunchParse {
    bool run = false;
    int exitCode = 0;
    std::string message;
};

/// Reads the command line into `options`. A bad option is one sentence and exit code 1.
LaunchParse ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options);

} // namespace palomir
