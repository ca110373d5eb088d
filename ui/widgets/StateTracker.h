// Follows whether another object is on screen.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// Records whether `trackedObject` is active in the hierarchy when enabled, silently; each
/// frame it changes, raises `onStateChange`, then `onEnable` or `onDisable`.
class StateTracker : public Component {
public:
    bool IsTrackedObjectActive() const { return state; }

    Ref<SceneObject> trackedObject;
    Event<bool> onStateChange;
    Event<> onEnable;
    Event<> onDisable;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool Now() const;
    bool state = false;
};

} // namespace palomir
