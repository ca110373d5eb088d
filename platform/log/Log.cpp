/*
 * Counts, filters and writes log messages to stderr, to optional files and to an optional
 * callback. One mutex guards the logger and the callback, while the counters and the level are
 * atomics that can be read without it. The logger is created by the first message that passes the
 * filter or by the first OpenFile.
 */
#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace palomir {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::function<void(LogLevel, std::string_view)> sink;
    std::atomic<int> errors{0};
    std::atomic<int> warnings{0};
    std::atomic<LogLevel> level{LogLevel::Info};
};

LogState& State()
{
    static LogState state;
    return state;
}

// The caller must hold the mutex, since the first call creates the logger.
spdlog::logger& Logger(LogState& state)
{
    if (!state.logger) {
        state.logger = std::make_shared<spdlog::logger>(
            "palomir", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // The logger itself lets everything through, so LogState's level alone decides.
        state.logger->set_level(spdlog::level::trace);
    }
    return *state.logger;
}

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Off:
        return spdlog::level::off;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    auto& state = State();
    // Counting comes before the filter, so with the level at Error a warning is still counted,
    // though not written.
    if (level == LogLevel::Error) {
        ++state.errors;
    } else if (level == LogLevel::Warning) {
        ++state.warnings;
    }
    if (level < state.level.load()) {
        return;
    }
    std::lock_guard lock(state.mutex);
    Logger(state).log(ToSpd(level), message);
    if (state.sink) {
        // Runs with the mutex held, so the callback must not log or call SetSink.
        state.sink(level, message);
    }
}

bool Log::OpenFile(const std::string& path)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    try {
        // The false argument appends to an existing file instead of truncating it.
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        // The file gets its own pattern with the date; the logger's pattern was set earlier and
        // reached only the stderr sink.
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        Logger(state).sinks().push_back(file);
        // Each line reaches the file at once, so the log of a run that crashes is complete.
        Logger(state).flush_on(spdlog::level::debug);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetLevel(LogLevel level)
{
    State().level = level;
}

int Log::ErrorCount()
{
    return State().errors;
}

int Log::WarningCount()
{
    return State().warnings;
}

void Log::ResetCounts()
{
    State().errors = 0;
    State().warnings = 0;
}

void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

} // namespace palomir
