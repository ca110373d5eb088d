// The interaction hook of a creature built from modules.
#pragma once

#include "actors/modules/ModuleBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"

#include <memory>

namespace palomir {

class InteractModuleListener;

/// Gives the creature a tap listener (adding one when it has none) whose taps raise
/// `OnInteract`.
class InteractModule : public ModuleBase {
public:
    static constexpr const char* TYPE_NAME = "InteractModule";

    Ref<InteractModuleListener> listener;
    std::shared_ptr<Event<>> OnInteract = std::make_shared<Event<>>();

    std::vector<ModuleType> RequiredModules() const override;
    std::string ModuleName() const override { return "Interact Module"; }

protected:
    void OnInit() override;
};

} // namespace palomir
