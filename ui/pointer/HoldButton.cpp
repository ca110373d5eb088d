/*
 * Chains two timers to repeat a held press: OnPointerDown triggers once and starts the wait, whose
 * end starts the repeat, and Release stops both.
 */
#include "ui/pointer/HoldButton.h"

#include "foundation/commons/Commons.h"

namespace palomir {

void HoldButton::OnPointerDown(const PointerEvent&)
{
    isHold = true;
    // A new press restarts the wait instead of leaving two running.
    StopRoutine(wait);
    onTrigger.Raise();
    wait = Commons::SetTimeout(
        *this,
        [self = Ref<HoldButton>(this)] {
            if (HoldButton* button = self.Get()) {
                button->StartRepeating();
            }
        },
        holdTime);
}

void HoldButton::OnPointerUp(const PointerEvent&)
{
    Release();
}

void HoldButton::OnPointerExit(const PointerEvent&)
{
    Release();
}

void HoldButton::StartRepeating()
{
    StopRoutine(repeat);
    repeat = Commons::SetIntervalUnscaledTime(
        *this,
        [self = Ref<HoldButton>(this)] {
            if (HoldButton* button = self.Get()) {
                button->onTrigger.Raise();
            }
        },
        repeatDelay);
}

void HoldButton::Release()
{
    // Raised before `isHold` is cleared, so listeners still see IsHold as true.
    onNonTrigger.Raise();
    StopRoutine(repeat);
    StopRoutine(wait);
    isHold = false;
}

} // namespace palomir
