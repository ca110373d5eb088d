// The program from its command line to its last frame.
#pragma once

namespace palomir {

/// Reads the options, takes the data folder, reads the settings, starts the embedded server
/// unless another was given, runs the game until the window closes or a SIGINT or SIGTERM
/// arrives, and stops everything. Returns the process's exit code; every failure to start is
/// one sentence on standard error and a non-zero code.
int RunApplication(int argc, const char* const* argv);

} // namespace palomir
