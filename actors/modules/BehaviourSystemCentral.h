// The hub that starts a creature's modules and drives its behaviours.
#pragma once

#include "actors/modules/BehaviourBase.h"
#include "platform/Scene.h"

#include <memory>
#include <vector>

namespace palomir {

class ModuleController;

/// When it starts: initialises the module controller's modules, then each behaviour in list
/// order. When a module fails, no behaviour is initialised (the error is logged). Every
/// physics step it updates the behaviours in order.
class BehaviourSystemCentral : public Component {
public:
    Ref<ModuleController> moduleController;
    std::vector<std::unique_ptr<BehaviourBase>> behaviours;

    bool IsStarted() const { return started; }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    bool started = false;
};

} // namespace palomir
