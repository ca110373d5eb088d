/*
 * Formats a clock time as a count-down text and refreshes it on a real-time interval while
 * enabled. `TextAt` depends only on its argument and the two hour settings, so it can be called
 * for any moment.
 */
#include "ui/widgets/FakeCountdown.h"

#include "foundation/commons/Commons.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <fmt/format.h>

namespace palomir {

namespace {
constexpr int64_t SECONDS_PER_MINUTE = 60;
constexpr int64_t SECONDS_PER_HOUR = 3600;
constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr float UPDATE_SECONDS = 1.0f;
} // namespace

std::string FakeCountdown::TextAt(int64_t unixSeconds) const
{
    int64_t span = unixSeconds - static_cast<int64_t>(originOffset) * SECONDS_PER_HOUR;
    // `%` keeps the sign, so a day is added and the remainder taken again: 3600 with an offset of
    // 3 gives -7200, which becomes 79200, or 22:00.
    span = ((span % SECONDS_PER_DAY) + SECONDS_PER_DAY) % SECONDS_PER_DAY;
    const int64_t hour = span / SECONDS_PER_HOUR;
    const int64_t minute = span % SECONDS_PER_HOUR / SECONDS_PER_MINUTE;
    const int64_t second = span % SECONDS_PER_MINUTE;
    // A period of 0 or less counts as one hour, which keeps the remainder below from dividing by
    // zero.
    const int64_t period = hoursPerPeriod > 0 ? hoursPerPeriod : 1;
    // As written: the hours left in the period, plus the minutes and seconds left in the hour
    // and minute, each counted from a whole one, so 00:00:00 shows 01:01:00.
    const int64_t left = (period - hour % period) * SECONDS_PER_HOUR +
                         (SECONDS_PER_MINUTE - minute) * SECONDS_PER_MINUTE +
                         (SECONDS_PER_MINUTE - second);
    // With a 24-hour period, midnight gives 86400 + 3600 + 60 = 90060, which wraps to 3660.
    const int64_t ofDay = left % SECONDS_PER_DAY;
    return fmt::format("{:02}:{:02}:{:02}", ofDay / SECONDS_PER_HOUR,
                       ofDay % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, ofDay % SECONDS_PER_MINUTE);
}

void FakeCountdown::OnEnable()
{
    // The interval first fires after a second, so the text is set here to avoid showing an old
    // one.
    Show();
    Commons::SetIntervalUnscaledTime(
        *this,
        [self = Ref<FakeCountdown>(this)] {
            if (FakeCountdown* c = self.Get()) {
                c->Show();
            }
        },
        UPDATE_SECONDS);
}

void FakeCountdown::Show()
{
    if (UiText* text = timeToEndPeriod.Get()) {
        text->SetText(TextAt(Clock::UnixSeconds()));
    }
}

} // namespace palomir
