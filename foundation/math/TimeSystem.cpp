#include "foundation/math/TimeSystem.h"

#include "platform/Time.h"

#include <ctime>

namespace palomir {

namespace {
constexpr double TIME_PADDING_SECONDS = 5000.0;
/// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr int64_t MILLIS_PER_SECOND = 1000;
constexpr int64_t NANOS_PER_MILLI = 1'000'000;
} // namespace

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
