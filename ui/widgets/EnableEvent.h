// Events when an object is shown and hidden, at once or after a delay.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// Raises `OnEnableEvent` when its object is enabled and `OnDisableEvent` when it is disabled,
/// each `delay` seconds of game time later when `delay` is above 0 (the disabling's wait runs
/// on the root, since this object is going inactive).
class EnableEvent : public Component {
public:
    Event<> OnEnableEvent;
    Event<> OnDisableEvent;
    float delay = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace palomir
