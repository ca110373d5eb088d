// A control that does something when clicked.
#pragma once

#include "platform/ui/Selectable.h"

namespace palomir {

/// Raises `OnClick` when clicked while interactable. `Click` does the same from code, as a key
/// bound to the button or a test would.
class Button : public Selectable {
public:
    Event<>& OnClick() { return clicked; }
    /// Clicks the button if it is interactable; returns whether it was.
    bool Click();

    uint32_t HandledPointerEvents() const override
    {
        return Selectable::HandledPointerEvents() | POINTER_CLICK;
    }
    void OnPointerClick(const PointerEvent& event) override;

private:
    Event<> clicked;
};

} // namespace palomir
