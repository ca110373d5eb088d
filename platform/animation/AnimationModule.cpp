// Installed from platform/engine/Modules.cpp.

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"

namespace palomir {

/// In the Animation phase, after the tweens: the animators choose their states, then the clips
/// step and pose the models.
void InstallAnimationModule()
{
    Engine::AddModule("animation", [](std::string*) { return true; }, [] {});
    Engine::AddPhaseHook(FramePhase::Animation, [] {
        Animator::StepAll();
        ClipPlayer::StepAll();
    });
}

} // namespace palomir
