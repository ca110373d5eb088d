/*
 * Switches the listed objects by the current rule, at each enabling but not before the world is
 * ready. Without a rule everything counts as allowed, so entries that expect false are then
 * hidden.
 */
#include "community/permission/PermissionHider.h"

#include "foundation/commons/Commons.h"
#include "storage/world/WorldState.h"
#include "voxel/world/World.h"

namespace palomir {

void PermissionHider::Apply()
{
    const WorldRule* rule = WorldState::CurrentRule();
    for (const Entry& entry : objectState) {
        const bool allowed = !rule || rule->GetPermission(entry.flags, false);
        if (SceneObject* o = entry.object.Get()) {
            o->SetActive(allowed == entry.expected);
        }
    }
}

void PermissionHider::OnEnable()
{
    Commons::WaitUntil(*this, [] { return World::IsWorldReady(); }, [this] { Apply(); });
}

} // namespace palomir
