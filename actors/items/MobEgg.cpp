/*
 * Turns a used egg into a spawn request for its animal, once the build check and the spend have
 * both succeeded.
 */
#include "actors/items/MobEgg.h"

#include "actors/inventory/Inventory.h"
#include "actors/items/ItemRules.h"
#include "online/config/RemoteConfigLoader.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "storage/world/WorldState.h"
#include "voxel/palette/BlockUseServices.h"

namespace palomir {

int MobEgg::MaxStack() const
{
    // Adding one before halving rounds up: 5 becomes 3, and 1 stays 1.
    return RemoteConfigLoader::Is3rdWorldCountry() ? (maxStack + 1) / 2 : maxStack;
}

void MobEgg::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    (void)pos;
    // The permission is asked first, so a refused build costs no egg.
    if (!ItemRules::MayBuild() || !Inventory::UseItem(id)) {
        return;
    }
    if (WorldState::IsInWorld() && !WorldState::IsMine()) {
        services.ShowNotice(CO_BUILDER_NOTICE, NOTICE_SECONDS);
    }
    if (CreatureDataCentral* store = CreatureDataCentral::Instance()) {
        store->SpawnMobByEgg(mob, lastPos);
    }
}

} // namespace palomir
