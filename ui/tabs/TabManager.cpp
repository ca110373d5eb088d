/*
 * Turns a row of toggles into tabs and reports a tab's index when its toggle goes on. The toggles
 * themselves hold the state: nothing here remembers the active tab, and `GetActiveTab` looks for
 * it afresh. Subscriptions are made in `OnCreate`, so a toggle must be in `tabButtons` by then to
 * be heard.
 */
#include "ui/tabs/TabManager.h"

#include "platform/Ui.h"

namespace palomir {

void TabManager::OnCreate()
{
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        Toggle* toggle = tabButtons[i].Get();
        if (!toggle) {
            continue;
        }
        const int index = static_cast<int>(i);
        // When tab 2 replaces tab 0, two changes arrive; the off one is dropped, so subscribers
        // hear just 2.
        toggle->OnValueChanged().Subscribe(*this, [self = Ref<TabManager>(this), index](bool on) {
            if (TabManager* tabs = self.Get(); tabs && on) {
                tabs->tabSwitched.Raise(index);
            }
        });
        if (ToggleGroup* group = toggleGroup.Get()) {
            toggle->SetGroup(group);
        }
    }
}

Toggle* TabManager::At(int index) const
{
    if (index < 0 || index >= static_cast<int>(tabButtons.size())) {
        return nullptr;
    }
    return tabButtons[static_cast<size_t>(index)].Get();
}

void TabManager::SwitchTab(int index)
{
    if (Toggle* toggle = At(index)) {
        toggle->SetIsOn(true);
    }
}

void TabManager::SetTabOn(int index)
{
    if (Toggle* toggle = At(index)) {
        toggle->SetIsOn(true, false);
    }
}

int TabManager::GetActiveTab() const
{
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (const Toggle* toggle = tabButtons[i].Get(); toggle && toggle->IsOn()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Leaves the tabs off at the end, so the caller has to choose one afterwards; `tabSwitched` is
// raised along the way.
void TabManager::WarmUp()
{
    // The group would refuse to leave every tab off; it may for the warm-up.
    ToggleGroup* group = toggleGroup.Get();
    const bool allowOff = group && group->AllowSwitchOff();
    if (group) {
        group->SetAllowSwitchOff(true);
    }
    for (const Ref<Toggle>& t : tabButtons) {
        if (Toggle* toggle = t.Get()) {
            toggle->SetIsOn(true);
            toggle->SetIsOn(false);
        }
    }
    if (group) {
        group->SetAllowSwitchOff(allowOff);
    }
}

} // namespace palomir
