/*
 * Shows or hides interface objects by ownership of the open world and by the visitors' info
 * permission, once the world is ready.
 */
#include "community/permission/WorldGuestStateHider.h"

#include "foundation/commons/Commons.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "voxel/world/World.h"

namespace palomir {

void WorldGuestStateHider::Apply()
{
    const bool mine = WorldState::IsMine();
    const WorldRule* rule = WorldState::CurrentRule();
    const bool infoAllowed =
        !rule || rule->GetPermission(WorldRuleFlags::InfoQueriesPermision, false);
    for (const auto& [object, ownerOnly] : objectsToHide) {
        if (SceneObject* o = object.Get()) {
            // An owner-only entry is active for the owner and inactive for a visitor. Any other
            // entry is the reverse, except that a visitor refused the info query sees neither
            // kind.
            o->SetActive(mine ? ownerOnly : !ownerOnly && infoAllowed);
        }
    }
}

void WorldGuestStateHider::OnEnable()
{
    Commons::WaitUntil(*this, [] { return World::IsWorldReady(); }, [this] { Apply(); });
}

} // namespace palomir
