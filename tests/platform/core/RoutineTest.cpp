/*
 * Pins down when coroutine routines run, wait and end. Each test hands routines to a component of
 * a scene object, moves the engine on with StepFrames or AdvanceSeconds, and then reads what the
 * routines wrote through pointers. A routine depends on its owner being active, so several tests
 * switch the owner off or destroy it in mid-wait. The variables written to are mostly locals of
 * the test and must outlive the routine.
 */
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class Probe : public Component {};

class Routines : public EngineFixture {};

// Has no end of its own, so it runs until it is stopped or its owner goes. The wait comes before
// the count: starting it leaves 0, and three frames make 3.
Routine CountFrames(int* count)
{
    for (;;) {
        co_await NextFrame();
        ++*count;
    }
}

TEST_F(Routines, RunToTheFirstWaitInsideTheStartingCall)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    int steps = 0;
    // State goes in as a parameter, not a capture. Parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the end of this statement, before the
    // routine resumes.
    probe.StartRoutine([](int* s) -> Routine {
        ++*s;
        co_await NextFrame();
        ++*s;
    }(&steps));
    EXPECT_EQ(steps, 1);
    StepFrames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, EndWithTheirOwnersDeactivation)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    int count = 0;
    probe.StartRoutine(CountFrames(&count));
    StepFrames(3);
    EXPECT_EQ(count, 3);
    // Deactivation ends the routine for good and does not pause it: the count stays at 3 through
    // the three inactive frames and the three after reactivation.
    object->SetActive(false);
    StepFrames(3);
    object->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(Routines, AreRefusedOnAnInactiveOwner)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    object->SetActive(false);
    int count = 0;
    // A refused start returns a handle that tests false, and later frames do not run the routine
    // either.
    EXPECT_FALSE(probe.StartRoutine(CountFrames(&count)));
    StepFrames(2);
    EXPECT_EQ(count, 0);
}

TEST_F(Routines, EndWhenTheOwnerIsDestroyedAndTouchNothing)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    // Shows when the coroutine frame is freed: the frame holds its own copy of the pointer, so the
    // use count falls back to 1 only once that copy is destroyed.
    auto shared = std::make_shared<int>(0);
    probe.StartRoutine([](std::shared_ptr<int> s) -> Routine {
        co_await WaitSeconds(0.05f);
        ++*s;
    }(shared));
    object->Destroy();
    StepFrames(10);
    EXPECT_EQ(*shared, 0);
    EXPECT_EQ(shared.use_count(), 1); // the frame was freed
}

TEST_F(Routines, WaitGameTimeAndStopAtScaleZero)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    bool scaled = false;
    bool real = false;
    // At scale zero game time stands still, so half a second ends the real-time wait of 0.1 but
    // not the scaled one.
    Clock::SetTimeScale(0.0f);
    probe.StartRoutine([](bool* d) -> Routine {
        co_await WaitSeconds(0.1f);
        *d = true;
    }(&scaled));
    probe.StartRoutine([](bool* d) -> Routine {
        co_await WaitRealSeconds(0.1f);
        *d = true;
    }(&real));
    AdvanceSeconds(0.5);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Clock::SetTimeScale(1.0f);
    // The scaled wait was only held up, not dropped, and completes once game time moves again.
    AdvanceSeconds(0.5);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, NestedRoutinesRunAsPartOfTheirParentAndPassExceptionsOn)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    std::vector<int> trace;
    auto child = [](std::vector<int>* t) -> Routine {
        t->push_back(2);
        co_await NextFrame();
        t->push_back(3);
        throw std::runtime_error("child failed");
    };
    // The child runs inside the parent's co_await: 3 follows the child's own wait, its exception
    // surfaces at that co_await and gives 4, and 5 comes a frame later.
    probe.StartRoutine([](std::vector<int>* t, auto child) -> Routine {
        t->push_back(1);
        try {
            co_await child(t);
        } catch (const std::runtime_error&) {
            t->push_back(4);
        }
        co_await NextFrame();
        t->push_back(5);
    }(&trace, child));
    StepFrames(3);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
    // The namespace is needed because the fixture of the same name hides the engine's Routines
    // here.
    EXPECT_EQ(palomir::Routines::RunningCount(), 0);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    int count = 0;
    probe.StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    // Runs beside the failing routine and must still count all three frames.
    probe.StartRoutine(CountFrames(&count));
    ExpectErrors(1);
    StepFrames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(Routines, AConditionIsNotTestedInTheStartingCall)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    int tests = 0;
    bool done = false;
    probe.StartRoutine([](int* t, bool* d) -> Routine {
        // The condition turns true on its second test. Starting makes no test, the first frame
        // makes one and the second frame ends the wait.
        co_await WaitUntil([t] { return ++*t >= 2; });
        *d = true;
    }(&tests, &done));
    EXPECT_EQ(tests, 0);
    StepFrames(1);
    EXPECT_EQ(tests, 1);
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(Routines, CanStopThemselvesAndOthersWhileRunning)
{
    auto object = SceneObject::Create("owner");
    auto& probe = object->AddComponent<Probe>();
    int count = 0;
    RoutineHandle counter = probe.StartRoutine(CountFrames(&count));
    probe.StartRoutine([](Probe* p, RoutineHandle other) -> Routine {
        co_await NextFrame();
        // Depending on which routine runs first in the frame, the counter has counted once or not
        // at all by now, hence the check for at most 1.
        p->StopRoutine(other);
        // Deactivating the owner also ends the routine making this call, while its body is still
        // executing.
        p->Owner().SetActive(false);
        co_await NextFrame();
    }(&probe, counter));
    StepFrames(4);
    EXPECT_LE(count, 1);
    EXPECT_EQ(palomir::Routines::RunningCount(), 0);
}

} // namespace
} // namespace palomir
