// The window module's side that the input and render modules use.
#pragma once

#include "platform/Input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palomir {

struct EngineOptions;

/// Opens and closes the window with the engine, and turns its events into input events.
/// Main thread only.
class WindowSystem {
public:
    static bool Start(const EngineOptions& options, std::string* error);
    static void Stop();
    /// Takes every event the window has, handling its own (resizes) and appending the rest.
    static void PumpEvents(std::vector<InputEvent>& out);
    /// Rises each time a GL context is made; GL objects made under an older one are gone.
    static uint64_t ContextGeneration();
    /// True when the context of `generation` is the current, live one.
    static bool ContextAlive(uint64_t generation);
};

} // namespace palomir
