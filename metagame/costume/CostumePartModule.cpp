/*
 * Gives a rigid costume piece its rig's layer, then removes the module.
 */
#include "metagame/costume/CostumePartModule.h"

#include "metagame/costume/CostumeController.h"

namespace palomir {

void AttachmentCostumeModule::Bind(CostumeController& rig)
{
    Owner().SetLayer(rig.Owner().Layer(), true);
    Destroy();
}

} // namespace palomir
