/*
 * Raises each event directly or through a timeout whose closure holds a Ref, so a component
 * destroyed during the wait raises nothing.
 */
#include "ui/widgets/EnableEvent.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"

namespace palomir {

void EnableEvent::OnEnable()
{
    if (delay <= 0.0f) {
        OnEnableEvent.Raise();
        return;
    }
    Commons::SetTimeout(
        *this,
        [self = Ref<EnableEvent>(this)] {
            if (EnableEvent* e = self.Get()) {
                e->OnEnableEvent.Raise();
            }
        },
        delay);
}

void EnableEvent::OnDisable()
{
    const Ref<GlobalData> root = GlobalData::Instance();
    // With no root to carry the wait, the event is raised at once even if `delay` is above 0.
    if (delay <= 0.0f || !root) {
        OnDisableEvent.Raise();
        return;
    }
    Commons::SetTimeout(
        *root,
        [self = Ref<EnableEvent>(this)] {
            if (EnableEvent* e = self.Get()) {
                e->OnDisableEvent.Raise();
            }
        },
        delay);
}

} // namespace palomir
