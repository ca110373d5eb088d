// The base of controls the player presses: buttons, toggles, sliders, text fields.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"

namespace palomir {

/// How a control looks it is being used.
enum class SelectState { Normal, Highlighted, Pressed, Selected, Disabled };

/// A control that can be interactable or not, and that reports its visual state (normal,
/// under the pointer, pressed, selected, disabled) so that the theme can show it. It is not
/// interactable when switched off here or by a fade group above it.
class Selectable : public Component, public PointerHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    /// Switched on here and by every fade group above, and active.
    bool IsInteractable() const;

    SelectState State() const { return state; }
    /// Raised when the visual state changes, with the new one.
    Event<SelectState>& OnStateChanged() { return stateChanged; }
    /// Works the state out again now; the UI calls it when pointer or selection change.
    void RefreshState();

    uint32_t HandledPointerEvents() const override
    {
        return POINTER_DOWN | POINTER_UP | POINTER_ENTER | POINTER_EXIT;
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    SelectState Compute() const;

    Event<SelectState> stateChanged;
    SelectState state = SelectState::Normal;
    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
};

} // namespace palomir
