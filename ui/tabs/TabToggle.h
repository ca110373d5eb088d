// Panels of which one is shown.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

/// Shows one of its panels, chosen by index or cycled. It remembers its choice while disabled.
class TabToggle : public Component {
public:
    void SwitchTab(int index);
    /// The next panel, wrapping from the last to the first.
    void NextTab();

    std::vector<Ref<SceneObject>> tabs;
    int currentTab = 0;

protected:
    void OnEnable() override;

private:
    void SetShown(int index, bool shown);
};

} // namespace palomir
