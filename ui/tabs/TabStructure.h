// Buttons paired with the panels they show.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <utility>
#include <vector>

namespace palomir {

class Button;

/// Each button shows its own panel and hides the one shown before. With
/// `inactiveCurrentTab` the current tab's button cannot be clicked while it is current.
class TabStructure : public Component {
public:
    void SwitchTab(Button& tab);
    Button* CurrentTab() const { return currentTab.Get(); }

    std::vector<std::pair<Ref<Button>, Ref<SceneObject>>> tabRelationship;
    bool inactiveCurrentTab = false;

protected:
    void OnStart() override;

private:
    Ref<Button> currentTab;
    Ref<SceneObject> currentTabContent;
};

} // namespace palomir
