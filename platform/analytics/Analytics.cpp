/*
 * Keeps recent analytics events as lines of JSON in memory and writes them to a local file. Each
 * LogEvent builds an object and hands it to Append, which stamps the time and drops the oldest
 * lines once over the byte limit. Flush then rewrites the whole file, at most once a second unless
 * forced.
 */
#include "platform/Analytics.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/engine/LaterFrame.h"

#include <nlohmann/json.hpp>

#include <deque>

namespace palomir {

namespace {

constexpr size_t DEFAULT_MAX_BYTES = size_t{64} << 10;
constexpr double WRITE_INTERVAL_SECONDS = 1.0;

struct LocalLog {
    std::string path;
    size_t maxBytes = DEFAULT_MAX_BYTES;
    std::deque<std::string> lines;
    size_t bytes = 0;
    bool dirty = false;
    // Starts one interval in the past, so a first flush at time 0 is already due.
    double lastWrite = -WRITE_INTERVAL_SECONDS;
};

LocalLog& State()
{
    static LocalLog log;
    return log;
}

void Append(nlohmann::json event)
{
    LocalLog& log = State();
    event["unix_ms"] = Clock::UnixMillis();
    // Names and values must be valid UTF-8, since dump throws otherwise; nothing in the log has
    // changed by then.
    std::string line = event.dump();
    // The extra byte is the newline Flush adds: a line of 99 bytes counts as 100. Trimming must
    // subtract the same amount.
    log.bytes += line.size() + 1;
    log.lines.push_back(std::move(line));
    // An event larger than the whole limit removes every line, itself included.
    while (log.bytes > log.maxBytes && !log.lines.empty()) {
        log.bytes -= log.lines.front().size() + 1;
        log.lines.pop_front();
    }
    log.dirty = true;
}

nlohmann::json Named(std::string_view name)
{
    nlohmann::json event = nlohmann::json::object();
    event["event"] = name;
    return event;
}

} // namespace

void Analytics::CheckDependencies(std::function<void(AnalyticsStatus)> done)
{
    LaterFrame::Post([done = std::move(done)] {
        if (done) {
            done(AnalyticsStatus::Available);
        }
    });
}

void Analytics::LogEvent(std::string_view name)
{
    Append(Named(name));
}

void Analytics::LogEvent(std::string_view name, std::string_view key, std::string_view value)
{
    nlohmann::json event = Named(name);
    event["parameters"][std::string(key)] = value;
    Append(std::move(event));
}

void Analytics::LogEvent(std::string_view name, std::string_view key, int64_t value)
{
    nlohmann::json event = Named(name);
    event["parameters"][std::string(key)] = value;
    Append(std::move(event));
}

void Analytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters)
{
    nlohmann::json event = Named(name);
    nlohmann::json& values = event["parameters"];
    // Makes an empty list come out as {} instead of null.
    values = nlohmann::json::object();
    for (const AnalyticsParameter& p : parameters) {
        // Each value keeps its own JSON type; if a name repeats, the last value wins.
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    Append(std::move(event));
}

void Analytics::SetLocalLog(std::string path, size_t maxBytes)
{
    State().path = std::move(path);
    // A smaller limit trims nothing until the next event is added.
    State().maxBytes = maxBytes;
}

std::vector<std::string> Analytics::RecentEvents()
{
    return {State().lines.begin(), State().lines.end()};
}

void Analytics::Clear()
{
    LocalLog& log = State();
    log.lines.clear();
    log.bytes = 0;
    log.dirty = false;
}

void Analytics::Flush(bool force)
{
    LocalLog& log = State();
    const double now = Clock::RealTime();
    // Force skips only the wait, not the checks for new events and a path.
    if (!log.dirty || log.path.empty() ||
        (!force && now - log.lastWrite < WRITE_INTERVAL_SECONDS)) {
        return;
    }
    std::string text;
    text.reserve(log.bytes);
    for (const std::string& line : log.lines) {
        text += line;
        text += '\n';
    }
    try {
        Files::WriteText(log.path, text);
        log.dirty = false;
    } catch (const FileError& e) {
        Log::Warning("The analytics log could not be written: {}", e.what());
    }
    // Set after a failure too, so an unforced retry waits a second; the log is still dirty and
    // nothing is lost.
    log.lastWrite = now;
}

} // namespace palomir
