// A themed popup: it dims what is behind it and eases in.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// A popup over the screen. Showing activates it, dims everything behind it and eases its
/// panel in; hiding eases out and then deactivates it. Its close button (when it has one) is
/// bound to Escape. While shown it takes every pointer event aimed at what is behind it.
class Popup : public Component {
public:
    void SetPanel(Ref<SceneObject> panel) { this->panel = panel; }
    void Show();
    void Hide();
    bool IsShown() const;
    /// Raised when the popup has finished hiding.
    Event<>& OnHidden() { return hidden; }

private:
    Ref<SceneObject> panel;
    Event<> hidden;
    bool hiding = false;
};

} // namespace palomir
