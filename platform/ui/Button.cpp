/*
 * Pointer clicks and calls from code share one interactable check before the event is raised.
 */
#include "platform/ui/Button.h"

namespace palomir {

bool Button::Click()
{
    if (!IsInteractable()) {
        return false;
    }
    clicked.Raise();
    return true;
}

void Button::OnPointerClick(const PointerEvent&)
{
    Click();
}

} // namespace palomir
