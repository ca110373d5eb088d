/*
 * Tracks the toggles that joined and, when one reports turning on, sets the others off; references
 * whose toggle is gone are passed over when listing and dropped at the next Leave.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

namespace palomir {

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : members) {
        if (Toggle* toggle = t.Get()) {
            out.push_back(toggle);
        }
    }
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const
{
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllOff(bool notify)
{
    for (Toggle* t : Toggles()) {
        t->SetIsOn(false, notify);
    }
}

void ToggleGroup::Join(Toggle& toggle)
{
    members.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle)
{
    std::erase_if(members, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify)
{
    // SetIsOn calls the group only when turning on, so switching the others off doesn't lead back
    // into this loop.
    for (Toggle* other : Toggles()) {
        if (other != &toggle) {
            other->SetIsOn(false, notify);
        }
    }
}

} // namespace palomir
