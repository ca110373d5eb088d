#include "platform/Engine.h"
#include "platform/Http.h"

namespace palomir {

void InstallWindowModule();
void InstallInputModule();
void InstallPhysicsModule();
void InstallRenderModule();
void InstallTweenModule();
void InstallAnimationModule();
void InstallAudioModule();
void InstallUiModule();

namespace {

/// The network client: its worker starts with the engine, and finished requests are answered
/// at the frame's Requests point.
void InstallHttpModule()
{
    Engine::AddModule("network client", Http::Start, Http::Stop);
    Engine::AddPhaseHook(FramePhase::Requests, Http::DeliverFinished);
}

} // namespace

// Each platform module that takes part in the frame installs itself here, in start order:
// its start and stop, and its frame hooks. The UI draws after the 3D cameras.
void InstallPlatformModules()
{
    InstallWindowModule();
    InstallInputModule();
    InstallPhysicsModule();
    InstallHttpModule();
    InstallRenderModule();
    InstallTweenModule();
    InstallAnimationModule();
    InstallAudioModule();
    InstallUiModule();
}

} // namespace palomir
