// Works on-screen controls from a test running the engine in its own process.
#pragma once

#include "platform/ui/UiInspector.h"

namespace palomir {

/// For tests: the game's own inspector, which finds controls by what they say or by name,
/// tells whether the player can see and reach them, clicks them through the real pointer path,
/// and lists layout faults.
using UiDriver = UiInspector;

} // namespace palomir
