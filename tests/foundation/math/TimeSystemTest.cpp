/*
 * Checks counters that last one calendar day and milestones that measure elapsed time, both
 * reached through static calls on TimeSystem. The fixture sets the calendar to noon and closes
 * Prefs before and after a test, so the test itself decides when the day changes.
 */
#include "foundation/math/TimeSystem.h"

#include "platform/Prefs.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr int64_t DAY_MILLIS = 86'400'000;

class DayCounters : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::Close();
        // Noon, so that a time zone never moves the day.
        Clock::SetManual(true, 1'800'000'000'000 - 1'800'000'000'000 % DAY_MILLIS + DAY_MILLIS / 2);
    }
    void TearDown() override
    {
        Prefs::Close();
        Clock::SetManual(false);
    }
};

TEST_F(DayCounters, LastTheDayTheyAreWritten)
{
    EXPECT_EQ(TimeSystem::GetCounter("ads", 5), 5);
    TimeSystem::SetCounter("ads", 3);
    EXPECT_EQ(TimeSystem::GetCounter("ads", 5), 3);
    // A negative count must survive the 16-bit packing: -1 leaves 0xFFFF in the low half and has
    // to be read back with its sign.
    TimeSystem::SetCounter("ads", -1);
    EXPECT_EQ(TimeSystem::GetCounter("ads", 5), -1);
    Clock::ShiftCalendar(DAY_MILLIS);
    EXPECT_EQ(TimeSystem::GetCounter("ads", 5), 5);
    EXPECT_FALSE(Prefs::HasKey("DAY_COUNTERads")) << "yesterday's counter is removed";
}

TEST_F(DayCounters, KeepTheDayInTheHighBits)
{
    // The value needs 17 bits, so its leading 1 is cut off instead of spilling into the day number
    // above it.
    TimeSystem::SetCounter("wheel", 0x12345);
    const int stored = Prefs::GetInt("DAY_COUNTERwheel");
    EXPECT_EQ(stored & 0xFFFF, 0x2345);
    EXPECT_GE(stored >> 16, 1);
    EXPECT_LE(stored >> 16, 366);
}

TEST_F(DayCounters, MilestonesMeasureTheTimeSince)
{
    TimeSystem::SetTimeMilestone("rate");
    const int64_t since = TimeSystem::GetTimeFromMilestone("rate");
    EXPECT_GE(since, 0);
    EXPECT_LT(since, 1000);
    EXPECT_EQ(TimeSystem::GetTimeFromMilestone("never set"), 0)
        << "a missing milestone reads as now while the boot clock works";
}

} // namespace
} // namespace palomir
