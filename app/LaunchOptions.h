// The command line of the program.
#pragma once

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
