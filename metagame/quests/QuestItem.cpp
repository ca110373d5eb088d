/*
 * Connects a quest to one named event and passes each occurrence to the observer's listener.
 */
#include "metagame/quests/QuestItem.h"

#include "foundation/hub/WorldEventSystem.h"
#include "platform/Random.h"

namespace palomir {

void QuestItem::StartObserve(Object& owner, Listener questListener)
{
    StopObserve();
    listener = std::move(questListener);
    subscription =
        WorldEventSystem::Named(trackingEventName).Subscribe(owner, [this] { OnAction(); });
}

void QuestItem::StopObserve()
{
    if (subscription) {
        // Looks the event up by name again, so trackingEventName must not change while subscribed.
        WorldEventSystem::Named(trackingEventName).Unsubscribe(subscription);
        subscription = {};
    }
}

void QuestItem::OnAction()
{
    if (listener) {
        listener(*this);
    }
}

int QuestItem::DateDraw(int seed, int min, int max)
{
    // A fresh generator for each draw, so that earlier draws cannot shift the result.
    Random draw(seed);
    return draw.Range(min, max);
}

} // namespace palomir
