/*
 * Polls the UI under a rectangle's middle and reports changes through Set, which stays silent
 * while the answer is the same.
 */
#include "ui/pointer/RectReachabilityTracker.h"

#include "platform/Ui.h"

namespace palomir {

void RectReachabilityTracker::OnCreate()
{
    // Forced, because `reacheable` already starts as true and listeners would otherwise hear
    // nothing.
    Set(true, true);
}

void RectReachabilityTracker::OnDestroy()
{
    Set(true, true);
}

void RectReachabilityTracker::OnPhysicsStep()
{
    const UiRect* rect = rectTransform.Get();
    if (!rect) {
        return;
    }
    const std::vector<UiHit> hits = UiEvents::Raycast(rect->ScreenBox().Centre());
    // A single hit on any other object still counts as covered.
    const bool alone = hits.size() == 1 && hits.front().object.Get() == &rect->Owner();
    Set(hits.empty() || alone);
}

void RectReachabilityTracker::Set(bool reachable, bool always)
{
    if (reachable == reacheable && !always) {
        return;
    }
    reacheable = reachable;
    OnReachabilityChange.Raise(reachable);
}

} // namespace palomir
