// The calendar date and time of day on the game's clock, in the local time zone.
#pragma once

#include <cstdint>

namespace palomir {

/// A local date and time of day. Daily features (quests, gifts, refills) count days by it, so
/// a test that moves the game's calendar moves them too.
struct LocalDate {
    int year = 1970;
    /// 1 to 12.
    int month = 1;
    /// Day of the month, 1 to 31.
    int day = 1;
    /// Day of the year, 1 to 366.
    int dayOfYear = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// The date at `unixSeconds` shifted by `offsetSeconds`.
    static LocalDate At(int64_t unixSeconds, int offsetSeconds);
    /// Now, on the game's calendar and the local offset.
    static LocalDate Now();
};

} // namespace palomir
