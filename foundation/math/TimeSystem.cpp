/*
 * Keeps small per-day counters and time milestones in the preferences, and converts between clock
 * instants and 100-nanosecond ticks. Counters pack their day and value into one int, so reading
 * and writing must agree on the layout. Milestones are text holding either uptime or local ticks,
 * and both milestone methods choose the unit by the same test on the elapsed time.
 */
#include "foundation/math/TimeSystem.h"

#include "platform/Prefs.h"
#include "platform/Time.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include <ctime>

namespace palomir {

namespace {
constexpr double TIME_PADDING_SECONDS = 5000.0;
/// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr int64_t MILLIS_PER_SECOND = 1000;
constexpr int64_t NANOS_PER_MILLI = 1'000'000;
constexpr int DAY_SHIFT = 16;
constexpr uint32_t COUNTER_MASK = 0xFFFF;
constexpr int64_t TICKS_PER_MILLI = 10'000;

/// The day of the year on the game's calendar, local time: 1 to 366.
int DayOfYear()
{
    const std::time_t local =
        static_cast<std::time_t>(Clock::UnixSeconds() + Clock::LocalOffsetSeconds());
    std::tm parts{};
    // The offset is already added, so the UTC conversion is the right one; a local conversion
    // would shift the time twice.
    gmtime_r(&local, &parts);
    return parts.tm_yday + 1;
}

int64_t LocalTicks()
{
    return (Clock::UnixMillis() + Clock::LocalOffsetSeconds() * MILLIS_PER_SECOND) *
               TICKS_PER_MILLI +
           UNIX_EPOCH_TICKS;
}

std::string CounterKey(std::string_view subKey)
{
    return std::string(TimeSystem::DayCounterKey) + std::string(subKey);
}

int64_t ParseLong(const std::string& text)
{
    int64_t value = 0;
    // Text that does not start with a number leaves the value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

int16_t TimeSystem::GetCounter(std::string_view subKey, int16_t fallback)
{
    const std::string key = CounterKey(subKey);
    if (!Prefs::HasKey(key)) {
        return fallback;
    }
    const int stored = Prefs::GetInt(key);
    if ((stored >> DAY_SHIFT) == DayOfYear()) {
        // Narrowing to 16 bits restores the sign: -1 is stored as 0xFFFF and comes back as -1.
        return static_cast<int16_t>(static_cast<uint32_t>(stored) & COUNTER_MASK);
    }
    Prefs::DeleteKey(key);
    return fallback;
}

void TimeSystem::SetCounter(std::string_view subKey, int value)
{
    // On day 40 a counter of 3 is stored as 40 * 65536 + 3 = 2621443. The mask keeps a negative or
    // large value from spilling into the day.
    const uint32_t packed = (static_cast<uint32_t>(value) & COUNTER_MASK) |
                            (static_cast<uint32_t>(DayOfYear()) << DAY_SHIFT);
    Prefs::SetInt(CounterKey(subKey), static_cast<int>(packed));
}

void TimeSystem::SetTimeMilestone(std::string_view key)
{
    const int64_t elapsed = ElapsedTime();
    Prefs::SetString(key, fmt::format("{}", elapsed <= 0 ? LocalTicks() : elapsed));
}

int64_t TimeSystem::GetTimeFromMilestone(std::string_view key)
{
    int64_t now = ElapsedTime();
    std::string fallback;
    if (now <= 0) {
        now = LocalTicks();
        fallback = "0";
    } else {
        // A key that was never set then counts as set just now, giving 0. With local ticks the
        // fallback is "0" instead, and the answer is the whole tick count.
        fallback = fmt::format("{}", now);
    }
    return now - ParseLong(Prefs::GetString(key, fallback));
}

float TimeSystem::TimeWithPadding()
{
    return static_cast<float>(Clock::GameTime() + TIME_PADDING_SECONDS);
}

int64_t TimeSystem::ElapsedTime()
{
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return 0;
    }
    return static_cast<int64_t>(now.tv_sec) * MILLIS_PER_SECOND + now.tv_nsec / NANOS_PER_MILLI;
}

std::chrono::system_clock::time_point TimeSystem::ToTimeStamp(int64_t ticks)
{
    // The epoch is subtracted while still in ticks, so the cast to the clock's own unit handles
    // the smaller number.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            Ticks(ticks - UNIX_EPOCH_TICKS)));
}

TimeSystem::Ticks TimeSystem::ToTimeSpan(int64_t ticks)
{
    return Ticks(ticks);
}

int64_t TimeSystem::ToTicks(std::chrono::system_clock::time_point instant)
{
    return std::chrono::duration_cast<Ticks>(instant.time_since_epoch()).count() + UNIX_EPOCH_TICKS;
}

} // namespace palomir
