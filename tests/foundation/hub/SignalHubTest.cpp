/*
 * Tests the signals that any code can reach: the overlay state, which keeps a set of owners and
 * raises a flag on each report, and world events looked up by name. Both live in static state that
 * outlasts a test, so listeners are unsubscribed and overlays cleared when done.
 */
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"

#include "platform/Scene.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class OverlayOwner : public Component {};

class Overlays : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Drops owners left by earlier tests, which would otherwise turn an expected false into
        // true.
        SignalHub::ClearOverlays();
        subscription =
            SignalHub::OnAnyOverlay().Subscribe([this](bool any) { raised.push_back(any); });
        auto object = SceneObject::Create("owners");
        // Both owners sit on one object, so the tests also show that owners are told apart by
        // component and not by object.
        a = &object->AddComponent<OverlayOwner>();
        b = &object->AddComponent<OverlayOwner>();
    }
    void TearDown() override
    {
        SignalHub::OnAnyOverlay().Unsubscribe(subscription);
        SignalHub::ClearOverlays();
        EngineFixture::TearDown();
    }

    Subscription subscription;
    std::vector<bool> raised;
    OverlayOwner* a = nullptr;
    OverlayOwner* b = nullptr;
};

TEST_F(Overlays, AnOwnerCountsOnceAndEveryCallRaises)
{
    SignalHub::SetOverlayState(*a, true);
    SignalHub::SetOverlayState(*a, true);
    // One report of off is enough after two of on, because the repeat raised the signal without
    // adding a second entry.
    SignalHub::SetOverlayState(*a, false);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(SignalHub::OverlayCount(), 0);
}

TEST_F(Overlays, ReportWhetherAnyOtherOwnerRemains)
{
    SignalHub::SetOverlayState(*a, false);
    SignalHub::SetOverlayState(*a, true);
    SignalHub::SetOverlayState(*b, true);
    SignalHub::SetOverlayState(*a, false);
    SignalHub::SetOverlayState(*a, false);
    // The flag tells whether an owner remains after the call. The last two are true although a
    // reports off, because b is still on.
    EXPECT_EQ(raised, (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(Overlays, ADestroyedOwnerStaysUntilItReportsOff)
{
    SignalHub::SetOverlayState(*a, true);
    auto& doomed = *a;
    // Destroying the object does not withdraw its report, so the count is still 1 after the frame
    // in which it goes.
    a->Owner().Destroy();
    StepFrames(1);
    EXPECT_EQ(SignalHub::OverlayCount(), 1);
    (void)doomed;
}

TEST_F(Overlays, ClearingRaisesNothing)
{
    SignalHub::SetOverlayState(*a, true);
    SignalHub::ClearOverlays();
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(SignalHub::OverlayCount(), 0);
}

TEST(WorldEvents, NamedEventsReachOnlyTheirListeners)
{
    int runs = 0;
    int destroys = 0;
    auto run = WorldEventSystem::Named("RunInMeter").Subscribe([&] { ++runs; });
    auto destroy = WorldEventSystem::Named("BlockDestroy").Subscribe([&] { ++destroys; });
    WorldEventSystem::Trigger("RunInMeter");
    WorldEventSystem::Trigger("RunInMeter");
    // Triggering a name without listeners has to pass without effect.
    WorldEventSystem::Trigger("NobodyListens");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(destroys, 0);
    WorldEventSystem::Named("RunInMeter").Unsubscribe(run);
    WorldEventSystem::Named("BlockDestroy").Unsubscribe(destroy);
}

} // namespace
} // namespace palomir
