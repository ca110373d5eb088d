/*
 * Runs the HUD's timer text and carries out the two ways of restarting. After the world is ready,
 * OnStart decides whether the timer stays visible, while OnEnable starts the ticks that copy
 * TimerHolder's time into the text. The time itself lives in TimerHolder, so this component only
 * reads, resumes or resets it. Both restarts hide the popup first and report an analytics event
 * last.
 */
#include "community/timer/TimerVisualize.h"

#include "blocklogic/progress/ProgressModule.h"
#include "blocklogic/timer/TimerHolder.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/theme/Popup.h"
#include "voxel/world/World.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>

namespace palomir {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int PROGRESS_PER_TRACK = 100;

int CurrentWorldId()
{
    // Id 0 stands for no world, both in the stored time's key and in the analytics event.
    const auto& world = WorldState::WorldModelData();
    return world ? world->Id : 0;
}

} // namespace

std::string TimerVisualize::FormatTime(float seconds)
{
    // Negative times count as zero and fractions are cut off: 3725.9 becomes 3725, which is 62
    // minutes and 5 seconds, or "62:05".
    const auto whole = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
    return fmt::format("{:02}:{:02}", whole / SECONDS_PER_MINUTE, whole % SECONDS_PER_MINUTE);
}

int TimerVisualize::CurrentProgress()
{
    const ProgressModule* module = ProgressModule::Instance().Get();
    if (!module) {
        return 0;
    }
    const glm::ivec2 progress = module->GetCurrentProgress();
    // Track 2 at step 15 gives 215. The sum tells tracks apart only while steps stay below 100.
    return PROGRESS_PER_TRACK * progress.x + progress.y;
}

void TimerVisualize::OnStart()
{
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] {
            Commons::WaitNextFrame(*this, [this] {
                if (UiText* text = timerText.Get()) {
                    text->SetText("");
                }
                const float stored =
                    Prefs::GetFloat("passedTime_" + std::to_string(CurrentWorldId()), 0.0f);
                // A stored time above zero resumes the run. Otherwise an existing holder keeps the
                // timer visible, and with neither the object hides itself.
                if (stored > 0.0f) {
                    TimerHolder::WakeupWithPassedTime(stored);
                    return;
                }
                if (TimerHolder::Instance()) {
                    return;
                }
                Owner().SetActive(false);
            });
        });
    // Subscribing here, outside the wait, also catches a run that starts before the world is
    // ready. Once the object has hidden itself, this handler is what shows it again.
    TimerHolder::OnHolderActive().Subscribe(*this, [this] { Owner().SetActive(true); });
}

void TimerVisualize::OnEnable()
{
    // Ticking starts here rather than in OnStart because the object can be hidden and shown again,
    // and OnEnable runs at each showing.
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] { Commons::SetIntervalUnscaledTime(*this, [this] { Tick(); }, TICK_SECONDS); });
}

void TimerVisualize::Tick()
{
    if (UiText* text = timerText.Get()) {
        text->SetText(FormatTime(TimerHolder::GetPassedTime()));
    }
}

void TimerVisualize::ShowPopupReset()
{
    if (Popup* popup = resetPopup.Get()) {
        popup->Show();
    }
}

void TimerVisualize::HidePopup()
{
    if (Popup* popup = resetPopup.Get()) {
        popup->Hide();
    }
}

void TimerVisualize::BackToLastCheckPoint()
{
    HidePopup();
    const std::string key =
        "checkpoint_" + std::to_string(ProgressModule::Instance()
                                           ? ProgressModule::Instance()->GetHighestTrackId()
                                           : 0);
    // A setting that is absent, empty or not a readable cell ends up as no cell, and is treated
    // like a missing world: a log line, no teleport and no event.
    const std::optional<std::string> value = RemoteConfigLoader::GetString(key);
    const std::optional<glm::ivec3> cell =
        value && !value->empty() ? CommonMath::ParseCell(*value) : std::nullopt;
    World* world = World::Instance();
    if (!cell || !world) {
        Log::Info(NOT_FOUND_MESSAGE);
        return;
    }
    // TimerHolder is left alone on this path, unlike in BackToSpawn, which resets it.
    world->Teleport(glm::vec3(*cell));
    LogReset();
}

void TimerVisualize::BackToSpawn()
{
    HidePopup();
    TimerHolder::ResetToSpawnpoint();
    LogReset();
}

void TimerVisualize::LogReset()
{
    // The player has already been moved at this point, so a failed report must not escape into the
    // button's callback.
    try {
        const std::vector<AnalyticsParameter> parameters{
            {"world_id", int64_t{CurrentWorldId()}},
            {"progress", int64_t{CurrentProgress()}},
        };
        ServiceManager::TryLog("reset_event", parameters);
    } catch (const std::exception& e) {
        // A report that cannot be made is skipped.
        Log::Debug("reset_event not reported: {}", e.what());
    }
}

} // namespace palomir
