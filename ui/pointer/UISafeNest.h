// Tells whether a tap landed on some other UI element.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// At every tap or click, looks at what the UI has under the pointer: blocked when the topmost
/// element there is anything but `ignoreTarget`. The answer holds for two frames, then falls
/// back to not blocked. Screens ask it before treating a tap as meant for the world.
class UISafeNest : public Component {
public:
    static constexpr int RESET_FRAMES = 2;

    bool IsBlocked() const { return isBlocked; }

    Ref<SceneObject> ignoreTarget;
    Event<bool> OnBlockedStateChange;

protected:
    void OnFrame() override;

private:
    void SetBlocked(bool blocked);

    bool isBlocked = false;
    RoutineHandle reset;
};

} // namespace palomir
