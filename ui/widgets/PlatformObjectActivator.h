// Shows or hides objects by the kind of device the game runs on.
#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <vector>

namespace palomir {

/// At start, sets each of `objectsToActivate` to `stateIfMatched` when the running platform
/// matches `requiredPlatform` by `matchType`; otherwise leaves them be. This game runs on the
/// desktop, so the current platform is `Standalone`.
class PlatformObjectActivator : public Component {
public:
    enum Platform : uint32_t { Mobile = 1, Standalone = 2, All = 3, Editor = 4, Everything = 7 };
    enum class MatchType { Perfect = 0, Any = 1, Contains = 2, IsContainedIn = 3 };

    static bool Matches(uint32_t current, uint32_t required, MatchType match);

    uint32_t requiredPlatform = All;
    MatchType matchType = MatchType::Any;
    bool stateIfMatched = true;
    std::vector<Ref<SceneObject>> objectsToActivate;

protected:
    void OnStart() override;
};

} // namespace palomir
