/*
 * Switches interface objects by one permission of the current world rule, waiting after each
 * enabling until the world state is ready.
 */
#include "community/permission/RuleRestrict.h"

#include "foundation/commons/Commons.h"
#include "storage/world/WorldState.h"

namespace palomir {

void RuleRestrict::Apply()
{
    const WorldRule* rule = WorldState::CurrentRule();
    // A world without a rule counts as allowed. The false argument asks without a notice, unlike
    // `TriggerNotice`.
    const bool allowed = !rule || rule->GetPermission(ruleFlags, false);
    for (const auto& [object, expected] : stateMap) {
        if (SceneObject* o = object.Get()) {
            // An entry expecting false is active only while the permission is refused, so a pair
            // of entries can swap two objects.
            o->SetActive(expected == allowed);
        }
    }
}

void RuleRestrict::TriggerNotice()
{
    if (const WorldRule* rule = WorldState::CurrentRule()) {
        rule->GetPermission(ruleFlags, true);
    }
}

void RuleRestrict::OnEnable()
{
    Commons::WaitUntil(*this, [] { return WorldState::IsReady(); }, [this] { Apply(); });
}

} // namespace palomir
