/*
 * The repeating call holds a Ref, not a pointer, so a tick after the component is gone raises
 * nothing.
 */
#include "ui/widgets/SequenlyCall.h"

#include "foundation/commons/Commons.h"

namespace palomir {

void SequenlyCall::OnEnable()
{
    Commons::SetIntervalUnscaledTime(
        *this,
        [self = Ref<SequenlyCall>(this)] {
            if (SequenlyCall* s = self.Get()) {
                s->action.Raise();
            }
        },
        delay);
}

} // namespace palomir
