/*
 * Spends one item on a tapped object and kills the object if it is a chunk-bound mob.
 */
#include "actors/items/MobKiller.h"

#include "actors/camera/IInteractable.h"
#include "actors/inventory/Inventory.h"
#include "actors/mobs/ChunkBindedMob.h"

namespace palomir {

void MobKiller::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    (void)pos;
    (void)lastPos;
    (void)services;
}

bool MobKiller::OnUse(IInteractable& target) const
{
    if (!Inventory::UseItem(id)) {
        return false;
    }
    // The pointer cast gives null on a mismatch instead of throwing, so other targets pass through
    // untouched.
    if (auto* mob = dynamic_cast<ChunkBindedMob*>(&target)) {
        mob->Kill();
    }
    return true;
}

} // namespace palomir
