// Collects what the engine log says during a test.
#pragma once

#include "platform/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace palomir::test {

/// Every message logged while it lives, with its level.
class LogLines {
public:
    LogLines()
    {
        Log::SetSink([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex);
            lines.push_back({level, std::string(message)});
        });
    }
    ~LogLines() { Log::SetSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    /// A message at that level contains the text.
    bool Has(LogLevel level, const std::string& text) const
    {
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return line.level == level && line.message.find(text) != std::string::npos;
        });
    }
    int Count(LogLevel level) const
    {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const Line& line) { return line.level == level; }));
    }

private:
    struct Line {
        LogLevel level;
        std::string message;
    };
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

} // namespace palomir::test
