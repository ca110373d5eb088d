/*
 * Drives the run timer through TimerHolder's static calls on a test clock: start, finish, restart,
 * resume and reset. The timer's state and the stored preferences outlive a single call, so each
 * test begins from world 42 with both of its keys deleted. The last test covers the record's JSON
 * and the text shown for a time.
 */
#include "blocklogic/timer/TimerHolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Prefs.h"
#include "storage/world/WorldState.h"
#include "tests/voxel/world/OpenWorldFixture.h"

namespace palomir {
namespace {

class RunTimer : public OpenWorld {
protected:
    void SetUp() override
    {
        OpenWorld::SetUp();
        WorldState::SetCurrent({42, true, 10, {}}, nullptr);
        // The keys end in the current world's id, 42. A record left by an earlier run would make
        // the first finish count as a slower one.
        Prefs::DeleteKey("local_record_42");
        Prefs::DeleteKey("passedTime_42");
        StepFrames(1);
    }
    void TearDown() override
    {
        WorldState::ResetForTests();
        OpenWorld::TearDown();
    }
};

TEST_F(RunTimer, AFinishedRunIsFrozenAndComparedWithTheDevicesBest)
{
    TimerHolder::StartTimer();
    AdvanceSeconds(75.6);
    TimerHolder::EndTimer(false);
    const float first = TimerHolder::GetPassedTime();
    EXPECT_NEAR(first, 75.6f, 0.05f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("local_record_42", -1.0f), first);
    AdvanceSeconds(5.0);
    EXPECT_FLOAT_EQ(TimerHolder::GetPassedTime(), first) << "frozen";
    TimerHolder::EndTimer(false);
    EXPECT_FLOAT_EQ(TimerHolder::GetPassedTime(), first) << "a second finish sends nothing";

    TimerHolder::StartTimer();
    AdvanceSeconds(80.0);
    TimerHolder::EndTimer(false);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("local_record_42", -1.0f), first) << "a slower run";
}

TEST_F(RunTimer, ARunInProgressIsSavedAndResumed)
{
    TimerHolder::StartTimer();
    AdvanceSeconds(42.2);
    // After 42.2 s the stored value is 42.0, so it may trail the running time by a fraction.
    EXPECT_NEAR(Prefs::GetFloat("passedTime_42"), 42.0f, 0.05f);
    TimerHolder::StartTimer();
    EXPECT_NEAR(TimerHolder::GetPassedTime(), 0.0f, 1e-3f) << "a start pad starts again";
    TimerHolder::WakeupWithPassedTime(42.0f);
    AdvanceSeconds(1.0);
    // Resuming at 42 s and running for 1 s gives 43.
    EXPECT_NEAR(TimerHolder::GetPassedTime(), 43.0f, 0.05f);
    TimerHolder::ResetTimer();
    EXPECT_FLOAT_EQ(TimerHolder::GetPassedTime(), 0.0f);
}

TEST_F(RunTimer, TheRecordCarriesTheTimeWithItsFraction)
{
    const Json body = TimerHolder::RecordBody(42, 75.6f, false);
    EXPECT_EQ(JsonText::Dump(body), R"({"world_id":42,"record":75.6,"is_higher_better":0})");
    EXPECT_EQ(TimerHolder::RecordBody(1, 3.0f, true)["is_higher_better"], 1);
    // Seconds are cut, not rounded: 75.6 gives 1:15 and 59.99 stays at 0:59.
    EXPECT_EQ(TimerHolder::FormatTime(75.6f), "1:15");
    EXPECT_EQ(TimerHolder::FormatTime(80.0f), "1:20");
    EXPECT_EQ(TimerHolder::FormatTime(59.99f), "0:59");
}

} // namespace
} // namespace palomir
