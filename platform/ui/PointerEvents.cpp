/*
 * Derives the wanted pointer kinds from the listeners present at the time of the call, so
 * subscribing or unsubscribing changes the next answer.
 */
#include "platform/ui/PointerEvents.h"

namespace palomir {

uint32_t PointerEvents::HandledPointerEvents() const
{
    uint32_t kinds = 0;
    const auto add = [&kinds](const Event<const PointerEvent&>& event, uint32_t kind) {
        if (event.ListenerCount() > 0) {
            kinds |= kind;
        }
    };
    add(down, POINTER_DOWN);
    add(up, POINTER_DOWN | POINTER_UP); // an up needs the down it belongs to
    add(click, POINTER_CLICK);
    add(enter, POINTER_ENTER);
    add(exit, POINTER_EXIT);
    // Begin, move and end share one bit, so a listener on one of them claims the whole drag.
    add(beginDrag, POINTER_DRAG);
    add(drag, POINTER_DRAG);
    add(endDrag, POINTER_DRAG);
    add(scroll, POINTER_SCROLL);
    return kinds;
}

} // namespace palomir
