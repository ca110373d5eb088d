/*
 * Filters one channel shared by all listeners by exact name, from start until destruction.
 */
#include "ui/widgets/EventListener.h"

namespace palomir {

Event<const std::string&>& EventListener::OnEvent()
{
    // Created on the first call, so it exists whichever user comes first.
    static Event<const std::string&> event;
    return event;
}

void EventListener::OnStart()
{
    subscription = OnEvent().Subscribe(*this, [this](const std::string& name) {
        if (name == eventName) {
            OnEventTriggered.Raise();
        }
    });
}

void EventListener::OnDestroy()
{
    OnEvent().Unsubscribe(subscription);
}

} // namespace palomir
