// Follows whether another object is switched on.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// Raises `OnStateChange` with `trackingObject`'s own active flag when enabled, and again each
/// time that flag changes.
class StateBinder : public Component {
public:
    Ref<SceneObject> trackingObject;
    Event<bool> OnStateChange;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool last = false;
};

} // namespace palomir
