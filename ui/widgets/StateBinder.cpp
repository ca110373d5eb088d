/*
 * Polls the object's own flag each frame, so a hidden parent does not count; a missing object
 * reads as off.
 */
#include "ui/widgets/StateBinder.h"

namespace palomir {

void StateBinder::OnEnable()
{
    const SceneObject* tracked = trackingObject.Get();
    last = tracked && tracked->ActiveSelf();
    OnStateChange.Raise(last);
}

void StateBinder::OnFrame()
{
    const SceneObject* tracked = trackingObject.Get();
    const bool now = tracked && tracked->ActiveSelf();
    if (now != last) {
        last = now;
        OnStateChange.Raise(now);
    }
}

} // namespace palomir
