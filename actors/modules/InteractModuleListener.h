// What a tap on a creature built from modules reaches.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <memory>

namespace palomir {

/// Sits on the creature and raises its interaction when tapped.
class InteractModuleListener : public Component {
public:
    std::shared_ptr<Event<>> OnInteract = std::make_shared<Event<>>();

    void Interact() { OnInteract->Raise(); }
    /// Raises `event` from now on, in place of its own.
    void Init(std::shared_ptr<Event<>> event) { OnInteract = std::move(event); }
};

} // namespace palomir
