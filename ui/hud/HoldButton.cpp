/*
 * Keeps a hold by pointer and a hold by code in separate flags, and raises an event only when a
 * change to one of them alters what IsHeld answers.
 */
#include "ui/hud/HoldButton.h"

namespace palomir {

void HoldButton::Change(bool& flag, bool on)
{
    const bool was = IsHeld();
    flag = on;
    if (!was && IsHeld()) {
        pressed.Raise();
    } else if (was && !IsHeld()) {
        released.Raise();
    }
}

void HoldButton::SetHeldByCode(bool on)
{
    Change(codeHeld, on);
}

void HoldButton::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        Change(pointerHeld, true);
    }
}

void HoldButton::OnPointerUp(const PointerEvent& event)
{
    Selectable::OnPointerUp(event);
    Change(pointerHeld, false);
}

void HoldButton::OnDisable()
{
    Selectable::OnDisable();
    // Cleared without Change, so disabling raises no release event.
    pointerHeld = false;
    codeHeld = false;
}

} // namespace palomir
