/*
 * Fills two references once at start, so a body or box added later goes unseen.
 */
#include "actors/vehicles/KinematicControllerExtension.h"

#include "platform/Physics.h"

namespace palomir {

void KinematicControllerExtension::OnStart()
{
    rb = Ref<Rigidbody>(Owner().GetComponent<Rigidbody>());
    col = Ref<BoxCollider>(Owner().GetComponentInChildren<BoxCollider>());
}

} // namespace palomir
