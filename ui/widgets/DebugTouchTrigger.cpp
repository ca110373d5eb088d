/*
 * Checks the two gestures separately, so both in one frame raise the event twice.
 */
#include "ui/widgets/DebugTouchTrigger.h"

namespace palomir {

void DebugTouchTrigger::OnFrame()
{
    // Both count tests come before `Touches()[0]`, so an empty list is never indexed.
    const bool fingers = Input::TouchCount() == requiredTouchCount && requiredTouchCount > 0 &&
                         Input::Touches()[0].phase == TouchPhase::Began;
    if (fingers) {
        OnTouch.Raise();
    }
    if (pressKey != Key::None && Input::IsHeld(holdKey) && Input::WentDown(pressKey)) {
        OnTouch.Raise();
    }
}

} // namespace palomir
