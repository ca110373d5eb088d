/*
 * Keeps the latest ad revenue records and events in memory, in two lists of up to 64 in order of
 * arrival. The reading calls return the live lists, so later tracking or a `Clear` changes what
 * the caller sees.
 */
#include "platform/Attribution.h"

namespace palomir {

namespace {

constexpr size_t KEPT_RECORDS = 64;

struct Records {
    std::vector<AttributionAdRevenue> revenue;
    std::vector<AttributionEvent> events;
};

Records& State()
{
    static Records records;
    return records;
}

template<class T>
void Keep(std::vector<T>& list, const T& item)
{
    // Dropping the front makes room: the 65th item pushes out the first.
    if (list.size() >= KEPT_RECORDS) {
        list.erase(list.begin());
    }
    list.push_back(item);
}

} // namespace

void Attribution::TrackAdRevenue(const AttributionAdRevenue& record)
{
    Keep(State().revenue, record);
}

void Attribution::TrackEvent(const AttributionEvent& event)
{
    Keep(State().events, event);
}

const std::vector<AttributionAdRevenue>& Attribution::RecentAdRevenue()
{
    return State().revenue;
}

const std::vector<AttributionEvent>& Attribution::RecentEvents()
{
    return State().events;
}

void Attribution::Clear()
{
    State() = Records{};
}

} // namespace palomir
