/*
 * Derives one visual state from the pointer flags, the current selection and whether the control
 * is interactable. Handlers update the flags and call RefreshState, which raises the event on a
 * change; the late-frame refresh picks up changes made elsewhere, such as in a fade group.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiEvents.h"

namespace palomir {

void Selectable::SetInteractable(bool on)
{
    interactable = on;
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && FadeGroup::InteractableAt(Owner());
}

SelectState Selectable::Compute() const
{
    if (!IsInteractable()) {
        return SelectState::Disabled;
    }
    // A held press stops showing while the pointer is off the control and shows again when it
    // returns.
    if (pressed && hovered) {
        return SelectState::Pressed;
    }
    if (hovered) {
        return SelectState::Highlighted;
    }
    if (UiEvents::Selected().Get() == &Owner()) {
        return SelectState::Selected;
    }
    return SelectState::Normal;
}

void Selectable::RefreshState()
{
    const SelectState now = Compute();
    if (now != state) {
        // Stored before raising, so a listener that calls State or RefreshState already sees the
        // new value.
        state = now;
        stateChanged.Raise(now);
    }
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    pressed = IsInteractable();
    hovered = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    pressed = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent&)
{
    hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent&)
{
    hovered = false;
    RefreshState();
}

void Selectable::OnEnable()
{
    RefreshState();
}

void Selectable::OnDisable()
{
    pressed = false;
    hovered = false;
    RefreshState();
}

void Selectable::OnLateFrame()
{
    RefreshState();
}

} // namespace palomir
