/*
 * Initialises modules depth first, with one flag for work under way and one for work done, so that
 * a module shared by several others runs OnInit once.
 */
#include "actors/modules/ModuleBase.h"

#include "actors/modules/ModuleController.h"

#include <stdexcept>

namespace palomir {

void ModuleBase::Init(ModuleController& owner)
{
    if (isInitialized) {
        return;
    }
    // If A needs B and B needs A, A's Init reaches B, which calls A again while it is still under
    // way.
    if (isInitializing) {
        throw std::runtime_error("Module " + ModuleName() +
                                 " requires itself through its required modules.");
    }
    controller = &owner;
    isInitializing = true;
    for (const ModuleType& type : RequiredModules()) {
        ModuleBase* required = owner.GetModule(type.id);
        if (!required) {
            isInitializing = false;
            throw std::runtime_error("Module " + ModuleName() + " requires module " + type.name +
                                     " to be present.");
        }
        try {
            required->Init(owner);
        } catch (...) {
            // Clears the mark before passing the error on, so that a later Init is not mistaken
            // for a circle.
            isInitializing = false;
            throw;
        }
    }
    OnInit();
    isInitializing = false;
    isInitialized = true;
}

} // namespace palomir
