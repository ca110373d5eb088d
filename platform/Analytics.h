// The analytics service: named events with typed parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace palomir {

/// One parameter of an event: a name with a text, a whole number or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

/// The answer of the dependency check.
enum class AnalyticsStatus { Available, Unavailable };

/// Events go to a bounded log on this device and nowhere else. Main thread only.
class Analytics {
public:
    /// Answers the service's readiness in a later frame; this one always reports available.
    static void CheckDependencies(std::function<void(AnalyticsStatus)> done);
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view key, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view key, int64_t value);
    static void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);

    /// Where the log is kept, and its largest size in bytes; older lines go first. Without a
    /// path the events are kept in memory only. The file is written at most once a second and
    /// when the engine stops.
    static void SetLocalLog(std::string path, size_t maxBytes);
    /// The logged events still held, oldest first, one JSON object a line.
    static std::vector<std::string> RecentEvents();
    /// Forgets every event held; the file stays as last written.
    static void Clear();
    /// Writes the log file when events came since the last write; the engine calls it.
    static void Flush(bool force);
};

} // namespace palomir
