/*
 * Keeps one of several panels visible, hiding the old one before showing the new, and restores the
 * remembered choice whenever it is enabled.
 */
#include "ui/tabs/TabToggle.h"

namespace palomir {

void TabToggle::OnEnable()
{
    for (size_t i = 0; i < tabs.size(); ++i) {
        SetShown(static_cast<int>(i), false);
    }
    SetShown(currentTab, true);
}

void TabToggle::SwitchTab(int index)
{
    if (index == currentTab) {
        return;
    }
    SetShown(currentTab, false);
    currentTab = index;
    SetShown(currentTab, true);
}

void TabToggle::NextTab()
{
    if (tabs.empty()) {
        return;
    }
    SetShown(currentTab, false);
    // With three panels, 2 becomes (2 + 1) % 3 = 0.
    currentTab = (currentTab + 1) % static_cast<int>(tabs.size());
    SetShown(currentTab, true);
}

void TabToggle::SetShown(int index, bool shown)
{
    // An index out of range is skipped, so switching to -1 shows no panel.
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        return;
    }
    if (SceneObject* panel = tabs[static_cast<size_t>(index)].Get()) {
        panel->SetActive(shown);
    }
}

} // namespace palomir
