// Game-time helpers, per-day counters, uptime milestones and tick conversions.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace palomir {

class TimeSystem {
public:
    /// Ticks are 100 nanoseconds.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    /// Scaled game seconds since start, plus 5000.
    static float TimeWithPadding();
    /// Per-day counters in the preferences under "DAY_COUNTER" + `subKey`: the day of the year
    /// (local clock) in the high 16 bits, the counter in the low. A counter written on another
    /// day answers `fallback` and is removed; only the day of the year is compared.
    static constexpr std::string_view DayCounterKey = "DAY_COUNTER";
    static int16_t GetCounter(std::string_view subKey, int16_t fallback);
    static void SetCounter(std::string_view subKey, int value);

    /// Stores now under `key`: milliseconds since boot, or the local clock's ticks when the
    /// system cannot say. `GetTimeFromMilestone` answers the time passed since, in the same
    /// unit.
    static void SetTimeMilestone(std::string_view key);
    static int64_t GetTimeFromMilestone(std::string_view key);

    /// Milliseconds since the machine booted, sleep included; 0 when the system cannot say.
    static int64_t ElapsedTime();
    /// The UTC instant `ticks` after 0001-01-01 00:00, as time since 1970.
    static std::chrono::system_clock::time_point ToTimeStamp(int64_t ticks);
    static Ticks ToTimeSpan(int64_t ticks);
    /// Ticks from 0001-01-01 00:00 to this instant.
    static int64_t ToTicks(std::chrono::system_clock::time_point instant);
};

} // namespace palomir
