/*
 * Exercises a loading screen that stays up while at least one owner holds a lock. Lock, Unlock and
 * the queries are static and keep their bookkeeping even without a panel, while the panel instance
 * supplies the bar, the fades and the safety timer. The first fixture creates a panel before the
 * test body takes locks, because creation drops earlier ones. Tests then move the clock by chosen
 * amounts to land before or after a fade, a pause or the timeout.
 */
#include "ui/loading/LoadingPanel.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// These empty types serve just as type arguments for LockOwner::Type, which needs no instance of
// them.
struct World {};
struct ChunkBuilder {};

/// Long enough for any bar tween, the pause at 100% and the closing fade to have run.
constexpr double CLOSING_SECONDS = 2.0;

class LoadingPanelTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        panel = LoadingPanel::Create();
        StepFrames(1);
    }
    Ref<LoadingPanel> panel;
};

TEST_F(LoadingPanelTest, CountsOwnersNotCalls)
{
    LoadingPanel::Lock("GlobalDataInit");
    // The text is built at run time so that it can't share storage with the literal. Owners are
    // equal by value, so this adds no second lock and one Unlock releases both calls.
    LoadingPanel::Lock(std::string("GlobalData") + "Init");
    EXPECT_EQ(LoadingPanel::LockCount(), 1);
    EXPECT_TRUE(LoadingPanel::IsLoading());
    LoadingPanel::Unlock("GlobalDataInit");
    AdvanceSeconds(CLOSING_SECONDS);
    EXPECT_FALSE(LoadingPanel::IsLoading());
}

TEST_F(LoadingPanelTest, BarAdvancesAsLocksAreReleased)
{
    // The bar shows released locks over all locks taken since opening: 0 of 2, then 1 of 2. Taking
    // C and releasing B makes 2 of 3, shown as 66% with the fraction cut off, and releasing C
    // makes 3 of 3.
    LoadingPanel::Lock("A");
    LoadingPanel::Lock("B");
    AdvanceSeconds(1.0);
    EXPECT_EQ(panel->ShownText(), "0%");
    LoadingPanel::Unlock("A");
    AdvanceSeconds(1.0);
    EXPECT_EQ(panel->ShownText(), "50%");
    LoadingPanel::Lock("C");
    LoadingPanel::Unlock("B");
    AdvanceSeconds(1.0);
    EXPECT_EQ(panel->ShownText(), "66%");
    EXPECT_TRUE(LoadingPanel::IsLoading());
    LoadingPanel::Unlock("C");
    AdvanceSeconds(0.6);
    EXPECT_EQ(panel->ShownText(), "100%");
    AdvanceSeconds(CLOSING_SECONDS);
    EXPECT_FALSE(LoadingPanel::IsLoading());
}

TEST_F(LoadingPanelTest, CallbackRunsOnceAndNeverForAHeldOwner)
{
    int first = 0;
    LoadingPanel::Lock([&] { ++first; }, LockOwner::Type<World>());
    EXPECT_EQ(first, 0) << "the first lock's callback waits for the opening fade";
    AdvanceSeconds(panel->fadeDuration + 0.1);
    EXPECT_EQ(first, 1);

    int again = 0;
    // World already holds its lock, so this callback is dropped and not queued, which is why it is
    // still 0 a second later.
    LoadingPanel::Lock([&] { ++again; }, LockOwner::Type<World>());
    int other = 0;
    LoadingPanel::Lock([&] { ++other; }, LockOwner::Type<ChunkBuilder>());
    EXPECT_EQ(other, 1) << "with the panel open the callback runs inside the call";
    AdvanceSeconds(1.0);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(first, 1);
}

TEST_F(LoadingPanelTest, OwnersMatchByValueTypeOrIdentity)
{
    const Ref<SceneObject> a = SceneObject::Create("A");
    const Ref<SceneObject> b = SceneObject::Create("B");
    // Three kinds of owner are held together: a string compared by its text, a type, and one
    // particular object, so a second object of the same kind doesn't match.
    LoadingPanel::Lock(std::string("network") + "Check");
    LoadingPanel::Lock(LockOwner::Type<World>());
    LoadingPanel::Lock(LockOwner(*a));
    EXPECT_TRUE(LoadingPanel::IsLockingBy("networkCheck"));
    EXPECT_TRUE(LoadingPanel::IsLockingBy(LockOwner::Type<World>()));
    EXPECT_FALSE(LoadingPanel::IsLockingBy(LockOwner::Type<ChunkBuilder>()));
    EXPECT_TRUE(LoadingPanel::IsLockingBy(LockOwner(*a)));
    EXPECT_FALSE(LoadingPanel::IsLockingBy(LockOwner(*b)));
    EXPECT_FALSE(LoadingPanel::IsLockingBy("World")) << "a type is not its name";
}

TEST_F(LoadingPanelTest, SafetyTimerDropsLocksTenSecondsAfterTheLastLock)
{
    LoadingPanel::Lock("lost");
    AdvanceSeconds(9.0);
    LoadingPanel::Lock("later");
    // The clock now stands at 18.5 s, well past ten seconds from the first lock but 9.5 s from the
    // second. One more second passes the limit, and both locks go together.
    AdvanceSeconds(9.5);
    EXPECT_EQ(LoadingPanel::LockCount(), 2) << "the lock at 9 s moved the limit to 19 s";
    AdvanceSeconds(1.0);
    EXPECT_EQ(LoadingPanel::LockCount(), 0);
    AdvanceSeconds(CLOSING_SECONDS);
    EXPECT_FALSE(LoadingPanel::IsLoading());
    LoadingPanel::Unlock("lost"); // harmless
}

TEST_F(LoadingPanelTest, StoppedSafetyTimerKeepsTheLocks)
{
    LoadingPanel::Lock("networkCheck");
    panel->StopForceUnlock();
    // Fifteen seconds is beyond the ten-second limit, so the lock would be gone if the timer still
    // ran.
    AdvanceSeconds(15.0);
    EXPECT_TRUE(LoadingPanel::IsLockingBy("networkCheck"));
    EXPECT_TRUE(LoadingPanel::IsLoading());
}

TEST_F(LoadingPanelTest, LockDuringClosingReopensWithAnEmptyBar)
{
    LoadingPanel::Lock("fake");
    LoadingPanel::Unlock("fake");
    AdvanceSeconds(0.8); // bar full, pausing before the fade
    EXPECT_EQ(panel->ShownText(), "100%");
    LoadingPanel::Lock("World");
    EXPECT_EQ(panel->ShownText(), "0%");
    EXPECT_FLOAT_EQ(panel->ShownProgress(), 0.0f);
    // The wait is longer than a whole closing, so a close that was still pending from the first
    // lock would have shown up by now.
    AdvanceSeconds(3.0);
    EXPECT_TRUE(LoadingPanel::IsLoading());
}

using LoadingPanelCreation = EngineFixture;

// The plain fixture creates no panel, so the lock is taken first. The later panel discards the
// lock together with its waiting callback, which therefore never runs.
TEST_F(LoadingPanelCreation, DropsLocksTakenBeforeIt)
{
    int called = 0;
    LoadingPanel::Lock([&] { ++called; }, "early");
    EXPECT_TRUE(LoadingPanel::IsLockingBy("early"));
    LoadingPanel::Create();
    StepFrames(60);
    EXPECT_FALSE(LoadingPanel::IsLockingBy("early"));
    EXPECT_FALSE(LoadingPanel::IsLoading());
    EXPECT_EQ(called, 0);
}

// No panel is created at all here, and an unlock still removes its own owner and leaves the other.
TEST_F(LoadingPanelCreation, ALockTakenWithoutAPanelIsReleasedByItsUnlock)
{
    LoadingPanel::Lock("World");
    LoadingPanel::Lock("ChunkBuilder");
    LoadingPanel::Unlock("World");
    EXPECT_FALSE(LoadingPanel::IsLockingBy("World"));
    EXPECT_TRUE(LoadingPanel::IsLockingBy("ChunkBuilder"));
    LoadingPanel::Unlock("ChunkBuilder");
    EXPECT_EQ(LoadingPanel::LockCount(), 0);
}

} // namespace
} // namespace palomir
