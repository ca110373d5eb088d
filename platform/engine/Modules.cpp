#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/engine/LaterFrame.h"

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

/// The local services (ads, analytics, attribution, remote configuration, review) answer in
/// a later frame, at the Requests point; the analytics log reaches its file once a second.
void InstallLocalServicesModule()
{
    Engine::AddModule(
        "local services",
        [](std::string*) {
            LaterFrame::Clear();
            return true;
        },
        [] {
            LaterFrame::Clear();
            Analytics::Flush(true);
        });
    Engine::AddPhaseHook(FramePhase::Requests, LaterFrame::RunDue);
    Engine::AddPhaseHook(FramePhase::EndOfFrame, [] { Analytics::Flush(false); });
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
    InstallLocalServicesModule();
    InstallRenderModule();
    InstallTweenModule();
    InstallAnimationModule();
    InstallAudioModule();
    InstallUiModule();
}

} // namespace palomir
