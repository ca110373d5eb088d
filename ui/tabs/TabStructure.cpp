/*
 * Shows the panel paired with the clicked button and hides the previous one. `OnStart` wires the
 * buttons, hides the panels and opens the first pair; from then on clicks go through `SwitchTab`,
 * which remembers the current button and panel for the next switch.
 */
#include "ui/tabs/TabStructure.h"

#include "platform/Ui.h"

#include <algorithm>

namespace palomir {

void TabStructure::OnStart()
{
    for (const auto& [b, panel] : tabRelationship) {
        Button* button = b.Get();
        if (!button) {
            continue;
        }
        button->OnClick().Subscribe(*this, [self = Ref<TabStructure>(this), b] {
            TabStructure* tabs = self.Get();
            if (Button* clicked = b.Get(); tabs && clicked) {
                tabs->SwitchTab(*clicked);
            }
        });
        button->SetInteractable(true);
        if (SceneObject* content = panel.Get()) {
            content->SetActive(false);
        }
    }
    if (!tabRelationship.empty()) {
        if (Button* first = tabRelationship.front().first.Get()) {
            SwitchTab(*first);
        }
    }
}

void TabStructure::SwitchTab(Button& tab)
{
    // The old tab is undone before the new one is set up, so choosing the current tab again still
    // leaves its panel shown.
    if (Button* current = currentTab.Get(); current && inactiveCurrentTab) {
        current->SetInteractable(true);
    }
    if (SceneObject* content = currentTabContent.Get()) {
        content->SetActive(false);
    }
    currentTab = Ref<Button>(tab);
    // A button outside the list becomes current with no panel.
    const auto it = std::find_if(tabRelationship.begin(), tabRelationship.end(),
                                 [&](const auto& pair) { return pair.first.Get() == &tab; });
    currentTabContent = it == tabRelationship.end() ? Ref<SceneObject>() : it->second;
    if (SceneObject* content = currentTabContent.Get()) {
        content->SetActive(true);
    }
    if (inactiveCurrentTab) {
        tab.SetInteractable(false);
    }
}

} // namespace palomir
