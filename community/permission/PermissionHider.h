// Interface objects shown by what the world's rule lets the player do.
#pragma once

#include "platform/Scene.h"
#include "storage/world/WorldRule.h"

#include <vector>

namespace palomir {

/// Once the world is ready, at each enabling: each object is active exactly when the player's
/// permission for its flags is the expected one. A rule changed while shown takes effect at
/// the next enabling.
class PermissionHider : public Component {
public:
    struct Entry {
        Ref<SceneObject> object;
        WorldRuleFlags flags = WorldRuleFlags::None;
        bool expected = true;
    };
    std::vector<Entry> objectState;

    void Apply();

protected:
    void OnEnable() override;
};

} // namespace palomir
