// A control that is on or off.
#pragma once

#include "platform/ui/Selectable.h"

namespace palomir {

class ToggleGroup;

/// Flips between on and off when clicked, raising `OnValueChanged` with the new value. Code
/// may set it with or without raising. In a group, turning on turns the others off.
class Toggle : public Selectable {
public:
    bool IsOn() const { return on; }
    /// Sets the value; raises `OnValueChanged` only when it changes and `notify` is true.
    void SetIsOn(bool value, bool notify = true);
    Event<bool>& OnValueChanged() { return valueChanged; }

    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    uint32_t HandledPointerEvents() const override
    {
        return Selectable::HandledPointerEvents() | POINTER_CLICK;
    }
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDestroy() override;

private:
    Event<bool> valueChanged;
    Ref<ToggleGroup> group;
    bool on = false;
};

} // namespace palomir
