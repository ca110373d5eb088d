/*
 * Prepares one capsule on the creature's object, reusing what is there, and shares it with the
 * block colliders and, through characterController, with modules that require this one.
 */
#include "actors/modules/HitboxModule.h"

#include "actors/modules/ModuleController.h"
#include "platform/Physics.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

namespace palomir {

void HitboxModule::OnInit()
{
    SceneObject& owner = Controller()->Owner();
    CharacterController* capsule = owner.GetComponent<CharacterController>();
    if (!capsule) {
        capsule = &owner.AddComponent<CharacterController>();
    }
    capsule->SetHeight(height);
    capsule->SetRadius(radius);
    // Half the height up, so that the capsule's bottom is at the object's origin: 0.9 high, centre
    // at 0.45.
    capsule->SetCenter({0.0f, height * 0.5f, 0.0f});
    characterController = Ref<CharacterController>(*capsule);
    // Chunks carry no collision for characters: without its own boxes it falls through.
    if (!owner.GetComponent<BlockbaseColliderSystem>()) {
        owner.AddComponent<BlockbaseColliderSystem>().controller = characterController;
    }
}

} // namespace palomir
