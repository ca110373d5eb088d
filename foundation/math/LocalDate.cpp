/*
 * Splits a count of Unix seconds into calendar fields by adding the zone offset first and then
 * treating the sum as if it were UTC.
 */
#include "foundation/math/LocalDate.h"

#include "platform/Time.h"

#include <chrono>

namespace palomir {

LocalDate LocalDate::At(int64_t unixSeconds, int offsetSeconds)
{
    using namespace std::chrono;
    const sys_seconds instant{seconds(unixSeconds + offsetSeconds)};
    // floor, unlike a truncating cast, also finds the preceding midnight before 1970: instant -1
    // becomes 31 December 1969, 23:59:59.
    const sys_days dayStart = floor<days>(instant);
    const year_month_day date(dayStart);
    const hh_mm_ss<seconds> time(instant - dayStart);
    LocalDate local;
    local.year = static_cast<int>(date.year());
    local.month = static_cast<int>(static_cast<unsigned>(date.month()));
    local.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // The distance from 1 January is 0 on that day, so one is added.
    local.dayOfYear =
        static_cast<int>((dayStart - sys_days(date.year() / January / 1)).count()) + 1;
    local.hour = static_cast<int>(time.hours().count());
    local.minute = static_cast<int>(time.minutes().count());
    local.second = static_cast<int>(time.seconds().count());
    return local;
}

LocalDate LocalDate::Now()
{
    return At(Clock::UnixSeconds(), Clock::LocalOffsetSeconds());
}

} // namespace palomir
