/*
 * Defers both events to the end of the frame; each call starts its own routine.
 */
#include "ui/widgets/EventSpliter.h"

#include "platform/Routine.h"

namespace palomir {

namespace {
// Parameters are taken by value because the routine outlives the call that started it.
Routine AtEndOfFrame(Ref<EventSpliter> self, bool value)
{
    co_await EndOfFrame();
    if (EventSpliter* s = self.Get()) {
        s->onBool.Raise(value);
        s->onBoolReversed.Raise(!value);
    }
}
} // namespace

void EventSpliter::Invoke(bool value)
{
    StartRoutine(AtEndOfFrame(Ref<EventSpliter>(this), value));
}

} // namespace palomir
