#include "foundation/root/LoadingScene.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Time.h"
#include "ui/loading/LoadingPanel.h"

#include <algorithm>

namespace palomir {

namespace {
/// How quickly the bar catches up with the start-up, a share of the gap a second.
constexpr float CATCH_UP_RATE = 6.0f;
} // namespace

void LoadingScene::OnStart()
{
    view = LoadingScreenView::Build(Owner());
    Commons::WaitUntil(*this, [] { return GlobalData::IsWakeUp(); }, [this] { woken = true; });
}

void LoadingScene::OnFrame()
{
    const float target = GlobalData::StartUpProgress();
    shown += (target - shown) * std::min(1.0f, Clock::UnscaledDeltaTime() * CATCH_UP_RATE);
    view.SetProgress(shown);
    // The blocking panel shows the same progress in front; one bar at a time.
    view.SetBarVisible(!LoadingPanel::IsLoading());
}

} // namespace palomir
