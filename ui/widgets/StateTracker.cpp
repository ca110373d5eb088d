/*
 * Polls once a frame; a hidden parent or a missing object counts as off.
 */
#include "ui/widgets/StateTracker.h"

namespace palomir {

bool StateTracker::Now() const
{
    const SceneObject* tracked = trackedObject.Get();
    return tracked && tracked->ActiveInHierarchy();
}

void StateTracker::OnEnable()
{
    state = Now();
}

void StateTracker::OnFrame()
{
    const bool now = Now();
    if (now == state) {
        return;
    }
    // Stored before the events, so listeners calling `IsTrackedObjectActive` get the new state.
    state = now;
    onStateChange.Raise(now);
    if (now) {
        onEnable.Raise();
    } else {
        onDisable.Raise();
    }
}

} // namespace palomir
