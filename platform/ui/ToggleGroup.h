// Toggles of which at most one is on.
#pragma once

#include "platform/Scene.h"

#include <vector>

namespace palomir {

class Toggle;

/// Keeps at most one of its toggles on: turning one on turns the others off. Unless switching
/// off is allowed, the toggle that is on cannot be turned off by a click.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff = on; }

    /// Toggles joined to this group, in joining order.
    std::vector<Toggle*> Toggles() const;
    /// The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyOn() const { return ActiveToggle() != nullptr; }
    /// Turns every toggle off, raising their events unless `notify` is false.
    void SetAllOff(bool notify = true);

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// A member turned on: the others go off, with or without their events.
    void TurnedOn(Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> members;
    bool allowSwitchOff = false;
};

} // namespace palomir
