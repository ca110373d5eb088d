// Installed from platform/engine/Modules.cpp, after the window and input modules, so that the
// pointer events of a frame see that frame's input.

#include "platform/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRenderer.h"

namespace palomir {
namespace {

Subscription& FocusSubscription()
{
    static Subscription subscription;
    return subscription;
}

bool Start(std::string*)
{
    FocusSubscription() = Engine::OnFocusChanged().Subscribe([](bool focused) {
        if (!focused) {
            UiEvents::ReleaseAll();
        }
    });
    return true;
}

void Stop()
{
    Engine::OnFocusChanged().Unsubscribe(FocusSubscription());
    UiEvents::Reset();
    UiRenderer::Shutdown();
}

} // namespace

/// Pointer events in the Input phase, layout in the Layout phase, drawing in the Draw phase.
void InstallUiModule()
{
    Engine::AddModule("user interface", Start, Stop);
    Engine::AddPhaseHook(FramePhase::Input, [] { UiEvents::ProcessFrame(); });
    Engine::AddPhaseHook(FramePhase::Layout, [] { Layout::RebuildAll(); });
    Engine::AddPhaseHook(FramePhase::Draw, [] { UiRenderer::DrawAll(); });
}

} // namespace palomir
