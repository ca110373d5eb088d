// Logging: the engine log every subsystem writes to.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace palomir {

/// `Off` is only a threshold: nothing is written at it.
enum class LogLevel { Debug, Info, Warning, Error, Off };

/// The engine log. Messages go to standard error and, once `OpenFile` is called, to a file.
/// Thread-safe. Never log a token, key or password.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template<class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template<class... A>
    static void Info(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template<class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template<class... A>
    static void Error(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    /// Also writes every message to this file (appending). Returns false if it cannot be opened.
    static bool OpenFile(const std::string& path);
    /// Messages below this level are dropped. Info by default.
    static void SetLevel(LogLevel level);

    /// Errors and warnings logged since start or the last `ResetCounts`. Tests fail on
    /// errors they did not expect.
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();

    /// Sees every message; for tests. Pass nothing to remove. Called on the logging thread.
    static void SetSink(std::function<void(LogLevel, std::string_view)> sink);
};

} // namespace palomir
