// A row of toggles that reports the chosen tab.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

class Toggle;
class ToggleGroup;

/// Tabs as toggles in one group; the tab index is the toggle's index. Turning a toggle on
/// raises `OnTabSwitched` with its index; turning one off raises nothing. Main thread only.
class TabManager : public Component {
public:
    /// Turns tab `index` on; raises only if it was off.
    void SwitchTab(int index);
    /// Turns tab `index` on without raising anything.
    void SetTabOn(int index);
    /// The first tab that is on, or -1.
    int GetActiveTab() const;
    /// Turns every tab on and off again in order, so that each tab's handlers run once.
    void WarmUp();
    Event<int>& OnTabSwitched() { return tabSwitched; }

    Ref<ToggleGroup> toggleGroup;
    std::vector<Ref<Toggle>> tabButtons;

protected:
    void OnCreate() override;

private:
    Toggle* At(int index) const;
    Event<int> tabSwitched;
};

} // namespace palomir
