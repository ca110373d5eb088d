/*
 * Initialises modules before behaviours, so that a behaviour can use them in its OnInit. An unset
 * controller is skipped and the behaviours still start.
 */
#include "actors/modules/BehaviourSystemCentral.h"

#include "actors/modules/ModuleController.h"

namespace palomir {

void BehaviourSystemCentral::OnStart()
{
    if (ModuleController* controller = moduleController.Get()) {
        controller->InitModules();
    }
    for (const auto& behaviour : behaviours) {
        behaviour->behaviourSystemCentral = this;
        behaviour->OnInit();
    }
    // Set last: an exception above leaves it false, and no behaviour is updated.
    started = true;
}

void BehaviourSystemCentral::OnPhysicsStep()
{
    if (!started) {
        return;
    }
    for (const auto& behaviour : behaviours) {
        behaviour->OnUpdate();
    }
}

} // namespace palomir
