/*
 * Answers whether the current world's rule lets the player build, with a missing rule counting as
 * permission.
 */
#include "actors/items/ItemRules.h"

#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"

namespace palomir {

bool ItemRules::MayBuild()
{
    const WorldRule* rule = WorldState::CurrentRule();
    return !rule || rule->GetPermission(WorldRuleFlags::BuildPermission, true);
}

} // namespace palomir
