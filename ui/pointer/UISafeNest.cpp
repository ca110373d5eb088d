/*
 * Checks each tap against the UI beneath it, publishes the blocked state and schedules its reset;
 * SetBlocked raises the event only on a change.
 */
#include "ui/pointer/UISafeNest.h"

#include "foundation/commons/Commons.h"
#include "platform/Input.h"
#include "platform/Ui.h"

namespace palomir {

void UISafeNest::OnFrame()
{
    const bool tapped = Input::GetMouseButtonDown(MouseButton::Left) ||
                        (Input::TouchCount() > 0 && Input::Touches()[0].phase == TouchPhase::Began);
    if (!tapped) {
        return;
    }
    // A finger's position wins over the mouse whenever there is a touch.
    const glm::vec2 at =
        Input::TouchCount() > 0 ? Input::Touches()[0].position : Input::MousePosition();
    const std::vector<UiHit> hits = UiEvents::Raycast(at);
    SetBlocked(!hits.empty() && !(hits.front().object == ignoreTarget));
    // Drops the earlier countdown, so that it cannot clear this tap's answer too soon.
    StopRoutine(reset);
    reset = Commons::WaitSomeFrames(*this, RESET_FRAMES, [self = Ref<UISafeNest>(this)] {
        if (UISafeNest* nest = self.Get()) {
            nest->SetBlocked(false);
        }
    });
}

void UISafeNest::SetBlocked(bool blocked)
{
    if (blocked == isBlocked) {
        return;
    }
    isBlocked = blocked;
    OnBlockedStateChange.Raise(blocked);
}

} // namespace palomir
