/*
 * Joins the finger's hold and the code's hold into one: while a key holds the button, a finger
 * landing or lifting raises nothing, and the release comes when both have let go.
 */
#include "ui/hud/HoldDownButton.h"

namespace palomir {

void HoldDownButton::Change(bool& flag, bool on)
{
    const bool was = IsHeld();
    flag = on;
    if (!was && IsHeld()) {
        pressed.Raise();
    } else if (was && !IsHeld()) {
        released.Raise();
    }
}

void HoldDownButton::SetHeldByCode(bool on)
{
    Change(codeHeld, on);
}

void HoldDownButton::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        Change(pointerHeld, true);
    }
}

void HoldDownButton::OnPointerUp(const PointerEvent& event)
{
    Selectable::OnPointerUp(event);
    Change(pointerHeld, false);
}

void HoldDownButton::OnDisable()
{
    Selectable::OnDisable();
    // Set directly, so a disabled button lets go without an event.
    pointerHeld = false;
    codeHeld = false;
}

} // namespace palomir
