/*
 * Counts equal events in one static table and sends each distinct one once. Both `Log` overloads
 * turn the value into text to form a key and hand over to `Count`, which raises an existing entry
 * or appends a new one. `Push` empties the table and passes the totals to
 * `ServiceManager::TryLog`, while `Clear` discards them unsent.
 */
#include "online/analytics/BatchLogger.h"

#include "online/services/ServiceManager.h"

#include <map>
#include <string>
#include <vector>

namespace palomir {

namespace {

struct Counted {
    AnalyticsParameter parameter;
    int32_t times = 0;
};

/// Event name to (parameter name + value text) to the first parameter stored and its count.
using LogData = std::vector<std::pair<std::string, std::vector<std::pair<std::string, Counted>>>>;

LogData& Data()
{
    static LogData data;
    return data;
}

void Count(std::string_view eventName, const std::string& key, AnalyticsParameter parameter)
{
    auto& data = Data();
    auto event = std::find_if(data.begin(), data.end(),
                              [&](const auto& entry) { return entry.first == eventName; });
    if (event == data.end()) {
        data.emplace_back(std::string(eventName), std::vector<std::pair<std::string, Counted>>{});
        // `emplace_back` may reallocate the vector and invalidate `event`, so the iterator is
        // taken anew from the end.
        event = data.end() - 1;
    }
    auto& counts = event->second;
    const auto found =
        std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == key; });
    if (found != counts.end()) {
        ++found->second.times;
        return;
    }
    counts.emplace_back(key, Counted{std::move(parameter), 1});
}

} // namespace

void BatchLogger::Log(std::string_view eventName, std::string_view parameter,
                      std::string_view value)
{
    const std::string key = std::string(parameter) + std::string(value);
    Count(eventName, key, {std::string(parameter), std::string(value)});
}

void BatchLogger::Log(std::string_view eventName, std::string_view parameter, int64_t value)
{
    const std::string key = std::string(parameter) + std::to_string(value);
    Count(eventName, key, {std::string(parameter), value});
}

void BatchLogger::Push()
{
    LogData data;
    // Swapping first leaves an empty table behind, so a count added while the events go out lands
    // there and cannot disturb the loop. Three logs of "open", "tab", "shop" become one "open"
    // with tab "shop" and times 3.
    data.swap(Data());
    for (const auto& [eventName, counts] : data) {
        for (const auto& [key, counted] : counts) {
            const std::vector<AnalyticsParameter> parameters{counted.parameter,
                                                             {"times", int64_t{counted.times}}};
            ServiceManager::TryLog(eventName, parameters);
        }
    }
}

void BatchLogger::Clear()
{
    Data().clear();
}

} // namespace palomir
