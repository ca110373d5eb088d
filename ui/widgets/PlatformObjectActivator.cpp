/*
 * Compares platform bit masks once at start and, on a match, sets the listed objects; empty Refs
 * are skipped.
 */
#include "ui/widgets/PlatformObjectActivator.h"

namespace palomir {

bool PlatformObjectActivator::Matches(uint32_t current, uint32_t required, MatchType match)
{
    switch (match) {
    case MatchType::Perfect:
    case MatchType::Contains:
        return (current & required) == required;
    case MatchType::Any:
        // One shared bit is enough: `Standalone` (2) against `All` (3) gives 2, a match, while
        // `Contains` would need 3.
        return (current & required) != 0;
    case MatchType::IsContainedIn:
        // Every current bit must be among the required ones.
        return (current & required) == current;
    }
    return false;
}

void PlatformObjectActivator::OnStart()
{
    const uint32_t current = Standalone;
    if (!Matches(current, requiredPlatform, matchType)) {
        return;
    }
    for (const Ref<SceneObject>& object : objectsToActivate) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(stateIfMatched);
        }
    }
}

} // namespace palomir
