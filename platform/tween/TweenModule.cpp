// Installed from platform/engine/Modules.cpp.

#include "platform/Engine.h"
#include "platform/tween/Tween.h"

namespace palomir {

/// Tweens step in the Animation phase, after the frame callbacks and routines.
void InstallTweenModule()
{
    Engine::AddModule("tweens", [](std::string*) { return true; }, [] { Tween::Clear(); });
    Engine::AddPhaseHook(FramePhase::Animation, [] { Tween::StepAll(); });
}

} // namespace palomir
