// The engine for a benchmark of the platform alone: drawing off, no frame cap, a manual clock.
#pragma once

#include "platform/Engine.h"
#include "platform/Time.h"

#include <string>

namespace palomir::bench {

/// Starts the engine on a manual clock for its lifetime, and stops it after.
class EngineScope {
public:
    EngineScope()
    {
        Clock::SetManual(true, 0);
        EngineOptions options;
        options.drawing = false;
        options.targetFrameRate = 0;
        std::string error;
        Engine::Init(options, &error);
    }
    ~EngineScope()
    {
        Engine::Shutdown();
        Clock::SetManual(false);
    }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;
};

} // namespace palomir::bench
