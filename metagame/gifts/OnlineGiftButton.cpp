/*
 * Polls the online gift panel on two unscaled timers, one for the due check and one for the
 * countdown text, which run from OnEnable to OnDisable. The last answer is kept in `canClaim`, and
 * a check acts only when that answer changes: it updates the dot and, if a gift has become due,
 * opens the panel.
 */
#include "metagame/gifts/OnlineGiftButton.h"

#include "foundation/commons/Commons.h"
#include "metagame/gifts/OnlineGiftController.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/tutorial/MainTutorialFlow.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace palomir {
namespace {

constexpr int SECONDS_PER_MINUTE = 60;
// The gift opens by itself only where a player waits: the start, Home and the world.
constexpr std::array<std::string_view, 3> OPENING_SCENES{"Loading", "Home", "Main"};

bool InOpeningScene()
{
    const std::string& scene = SceneManager::Current();
    for (const std::string_view name : OPENING_SCENES) {
        if (scene == name) {
            return true;
        }
    }
    return false;
}

} // namespace

// Whole hours are dropped: 125.9 seconds give "02:05", and 3725 give "02:05" as well.
std::string OnlineGiftButton::CountdownText(float seconds)
{
    if (seconds < 0.0f) {
        return "";
    }
    const int whole = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}", (whole / SECONDS_PER_MINUTE) % SECONDS_PER_MINUTE,
                       whole % SECONDS_PER_MINUTE);
}

void OnlineGiftButton::OnEnable()
{
    NotifyButton::OnEnable();
    OnChildNotifyStateChanged();
    // The timers hold a Ref, not `this`, so a tick after the button is gone finds null and does
    // nothing.
    const Ref<OnlineGiftButton> self(*this);
    StopRoutine(check);
    check = Commons::SetIntervalUnscaledTime(
        *this,
        [self] {
            if (OnlineGiftButton* b = self.Get()) {
                b->CheckCanClaim();
            }
        },
        CHECK_SECONDS);
    StopRoutine(countdown);
    // Fills the text at once rather than after the first second.
    UpdateCountdown();
    countdown = Commons::SetIntervalUnscaledTime(
        *this,
        [self] {
            if (OnlineGiftButton* b = self.Get()) {
                b->UpdateCountdown();
            }
        },
        COUNTDOWN_SECONDS);
}

void OnlineGiftButton::OnDisable()
{
    StopRoutine(check);
    StopRoutine(countdown);
    NotifyButton::OnDisable();
}

void OnlineGiftButton::UpdateCountdown()
{
    const OnlineGiftController* panel = OnlineGiftController::Instance().Get();
    if (UiText* text = countdownTimer.Get(); text && panel) {
        text->SetText(CountdownText(panel->GetSecondToNextClaim()));
    }
}

void OnlineGiftButton::CheckCanClaim()
{
    // A skipped check leaves `canClaim` as it was, so a gift that falls due meanwhile is still
    // seen as a change by the next check that runs.
    if (Clock::UnscaledDeltaTime() > SLOW_FRAME_SECONDS || !InOpeningScene()) {
        return;
    }
    if (MainTutorialFlow::IsRunning()) {
        return;
    }
    OnlineGiftController* panel = OnlineGiftController::Instance().Get();
    const bool claim = panel && panel->CanClaim();
    if (claim == canClaim) {
        return;
    }
    canClaim = claim;
    OnChildNotifyStateChanged();
    if (claim && panel) {
        panel->Open();
    }
}

} // namespace palomir
