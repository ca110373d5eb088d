// Tells scene objects whether the server is under maintenance.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// When its object is enabled or disabled, raises the maintenance flag and its opposite to the
/// listeners the scene connected.
class MaintainStateHandler : public Component {
public:
    Event<bool> onEnableEvent;
    Event<bool> onEnableEventRevertState;
    Event<bool> onDisableEvent;
    Event<bool> onDisableEventRevertState;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace palomir
