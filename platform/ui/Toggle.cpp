/*
 * Changes a toggle's value by click or from code; when SetIsOn turns one on, its group switches
 * the other members off before the toggle's own event is raised.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace palomir {

void Toggle::SetIsOn(bool value, bool notify)
{
    if (value == on) {
        return;
    }
    // Set before the group is told, so listeners on the toggles going off already find this one
    // on.
    on = value;
    if (on && group) {
        group->TurnedOn(*this, notify);
    }
    if (notify) {
        valueChanged.Raise(on);
    }
}

void Toggle::SetGroup(ToggleGroup* newGroup)
{
    if (ToggleGroup* old = group.Get()) {
        old->Leave(*this);
    }
    group = Ref<ToggleGroup>(newGroup);
    if (newGroup) {
        newGroup->Join(*this);
        if (on) {
            newGroup->TurnedOn(*this, true);
        }
    }
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (!IsInteractable()) {
        return;
    }
    if (on && group && !group->AllowSwitchOff()) {
        return;
    }
    SetIsOn(!on);
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = group.Get()) {
        g->Leave(*this);
    }
}

} // namespace palomir
