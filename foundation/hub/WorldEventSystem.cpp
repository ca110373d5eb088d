/*
 * Keeps events by name in a static map, where `Named` creates a missing event so that listeners
 * can subscribe before it is first triggered.
 */
#include "foundation/hub/WorldEventSystem.h"

#include <map>

namespace palomir {

namespace {

struct Events {
    // A node map: an event keeps its address while others are added.
    std::map<std::string, Event<>, std::less<>> named;
    Event<int> blockUse;
};

Events& State()
{
    static Events events;
    return events;
}

} // namespace

Event<>& WorldEventSystem::Named(std::string_view eventName)
{
    auto& named = State().named;
    if (auto it = named.find(eventName); it != named.end()) {
        return it->second;
    }
    return named[std::string(eventName)];
}

void WorldEventSystem::Trigger(std::string_view eventName)
{
    auto& named = State().named;
    // Only looks the name up: triggering one that was never requested does nothing and adds no
    // entry.
    if (auto it = named.find(eventName); it != named.end()) {
        it->second.Raise();
    }
}

Event<int>& WorldEventSystem::BlockUse()
{
    return State().blockUse;
}

} // namespace palomir
