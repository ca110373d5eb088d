// Interface objects shown by whether the player owns the open world.
#pragma once

#include "platform/Scene.h"

#include <utility>
#include <vector>

namespace palomir {

/// Once the world is ready, at each enabling: for the owner only the owner-only objects are
/// active; for a visitor only the others, and only while visitors may query the world's info.
class WorldGuestStateHider : public Component {
public:
    /// (object, shown to the owner only).
    std::vector<std::pair<Ref<SceneObject>, bool>> objectsToHide;

    /// Applies the state now.
    void Apply();

protected:
    void OnEnable() override;
};

} // namespace palomir
