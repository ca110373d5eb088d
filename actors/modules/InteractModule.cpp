/*
 * Joins a listener component on the creature to this module's event, so that code can subscribe
 * here without knowing the listener.
 */
#include "actors/modules/InteractModule.h"

#include "actors/modules/HitboxModule.h"
#include "actors/modules/InteractModuleListener.h"
#include "actors/modules/ModuleController.h"

namespace palomir {

std::vector<ModuleType> InteractModule::RequiredModules() const
{
    return {ModuleType::Of<HitboxModule>()};
}

void InteractModule::OnInit()
{
    SceneObject& owner = Controller()->Owner();
    InteractModuleListener* found = owner.GetComponent<InteractModuleListener>();
    if (!found) {
        found = &owner.AddComponent<InteractModuleListener>();
    }
    // Both now hold the same event object. Handlers added to the listener's earlier event are not
    // carried over.
    found->Init(OnInteract);
    listener = Ref<InteractModuleListener>(*found);
}

} // namespace palomir
