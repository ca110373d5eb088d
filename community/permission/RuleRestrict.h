// Interface objects shown by one of the world's rules, and the notice of a refusal.
#pragma once

#include "platform/Scene.h"
#include "storage/world/WorldRule.h"

#include <utility>
#include <vector>

namespace palomir {

/// Once the world's storage is ready, at each enabling: each object is active exactly when its
/// expected value is the player's permission for `ruleFlags`.
class RuleRestrict : public Component {
public:
    WorldRuleFlags ruleFlags = WorldRuleFlags::None;
    /// (object, expected permission).
    std::vector<std::pair<Ref<SceneObject>, bool>> stateMap;

    void Apply();
    /// Asks for the permission with its notice, so a refused player is told why.
    void TriggerNotice();

protected:
    void OnEnable() override;
};

} // namespace palomir
