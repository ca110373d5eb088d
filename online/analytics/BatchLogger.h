// Frequent identical analytics events, counted and sent as one.
#pragma once

#include <cstdint>
#include <string_view>

namespace palomir {

/// Counts events by name and parameter value and sends one event per value, with its count as
/// "times", when the application loses focus. The counts live in memory only. Main thread only.
class BatchLogger {
public:
    static void Log(std::string_view eventName, std::string_view parameter, std::string_view value);
    static void Log(std::string_view eventName, std::string_view parameter, int64_t value);
    /// Sends and forgets everything counted.
    static void Push();
    static void Clear();
};

} // namespace palomir
