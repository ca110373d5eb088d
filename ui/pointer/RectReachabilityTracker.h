// Tells whether a rectangle's middle is covered by other UI.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

class UiRect;

/// At every physics step, looks at what the UI has at the middle of `rectTransform`:
/// reachable when nothing is there, or only the rectangle itself. Tutorials use it to wait
/// until a popup has left a button free.
class RectReachabilityTracker : public Component {
public:
    bool Reacheable() const { return reacheable; }

    Ref<UiRect> rectTransform;
    Event<bool> OnReachabilityChange;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    void Set(bool reachable, bool always = false);

    bool reacheable = true;
};

} // namespace palomir
