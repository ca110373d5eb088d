/*
 * Checks when a falling player is offered a rescue and how an accepted rescue runs out. The rule
 * for offering is tested as a plain function of its inputs, while the fixture opens an offer in
 * SetUp, so its tests begin in slow motion and either decline or accept. Both ways out restore
 * normal time.
 */
#include "actors/player/FallingSupport.h"

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

// The limit is -23: a fall at -22.9 is too slow and one at -23.1 qualifies. The last argument is
// the time from which offers are allowed.
TEST(FallingSupportOffer, OpensOnlyForAFastDryFallOnceArmed)
{
    struct Case {
        bool swimming;
        float speed;
        double now;
        bool offered;
    };
    const Case cases[] = {
        {false, -22.9f, 5.0, false},
        {false, -23.1f, 5.0, true},
        {true, -40.0f, 5.0, false},
        {false, -40.0f, 0.5, false}, // still cooling down
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FallingSupport::ShouldOffer(c.swimming, c.speed, -23.0f, c.now, 1.0), c.offered)
            << c.speed << (c.swimming ? " swimming" : "") << " at " << c.now;
    }
}

class Rescue : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneObject::Create("Rescue", {}, [&](SceneObject& o) {
            support = Ref<FallingSupport>(o.AddComponent<FallingSupport>());
            // A negative time left is the signal to hide the countdown, recorded as -1. The
            // initial -2 stays distinct from it and means the callback has not run.
            support->showCountdown = [this](float left, int seconds) {
                shown = left >= 0.0f ? seconds : -1;
            };
        });
        support->Offer();
    }
    Ref<FallingSupport> support;
    int shown = -2;
};

TEST_F(Rescue, AnOfferHoldsThePlayerInSlowMotion)
{
    EXPECT_TRUE(FallingSupport::IsFallingSupporting());
    EXPECT_FLOAT_EQ(Clock::TimeScale(), FallingSupport::SLOW_MOTION);
    support->Continue();
    EXPECT_FALSE(FallingSupport::IsFallingSupporting());
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_NEAR(support->ReadyToTrigger(), Clock::GameTime() + support->delay, 1e-6)
        << "no offer for the next 10 s";
}

TEST_F(Rescue, TheRescueFliesFifteenSecondsCountingDownFromFourteen)
{
    support->OpenSupport();
    support->OnRewarded(); // the ad has played
    EXPECT_TRUE(FallingSupport::IsFallingSupporting());
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_EQ(shown, 14);
    // 15 - 5.5 leaves 9.5 seconds, shown as 9. The next 9.6 bring the total to 15.1, just past the
    // end.
    AdvanceSeconds(5.5);
    EXPECT_EQ(shown, 9);
    AdvanceSeconds(9.6);
    EXPECT_EQ(shown, -1) << "the countdown hides";
    EXPECT_FALSE(FallingSupport::IsFallingSupporting());
    EXPECT_FALSE(support->IsRescuing());
}

} // namespace
} // namespace palomir
