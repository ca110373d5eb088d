/*
 * Feeds mouse and touch events into a TouchZone and checks which gestures come out: tap, hold, end
 * of hold or plain drag. Injected events take effect as frames are stepped, so each test steps
 * frames before it reads the log. Press duration, early movement and the finger's id decide the
 * outcome.
 */
#include "actors/input/TouchZone.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

/// A zone that writes down its gestures.
class Gestures : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneObject::Create("zone", {},
                            [&](SceneObject& o) { zone = &o.AddComponent<TouchZone>(); });
        zone->onClick.Subscribe([this](glm::vec2) { log.push_back("click"); });
        zone->onLongPress.Subscribe([this](glm::vec2) { log.push_back("long"); });
        zone->onLongPressEnd.Subscribe([this] { log.push_back("end"); });
        // Positions are kept apart from the log, because the multi-touch test needs to know where
        // the holding finger was and not just that it held.
        zone->onHolding.Subscribe([this](glm::vec2 p) { held.push_back(p); });
    }
    int Count(const std::string& gesture) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), gesture));
    }

    TouchZone* zone = nullptr;
    std::vector<std::string> log;
    std::vector<glm::vec2> held;
};

TEST_F(Gestures, AShortStillPressIsATapAndALongOneIsAHold)
{
    struct Case {
        double seconds;
        int clicks;
        int longs;
    };
    for (const Case c : {Case{0.1, 1, 0}, Case{0.4, 0, 1}}) {
        log.clear();
        Input::Inject(InputEvent::MouseMove({100, 100}));
        Input::Inject(InputEvent::MouseDown(MouseButton::Left, {100, 100}));
        AdvanceSeconds(c.seconds);
        Input::Inject(InputEvent::MouseUp(MouseButton::Left, {100, 100}));
        // The release is handled in a later frame, so frames are stepped before the counts are
        // read.
        StepFrames(2);
        EXPECT_EQ(Count("click"), c.clicks) << c.seconds;
        EXPECT_EQ(Count("long"), c.longs) << c.seconds;
        // A hold reports its end once, on release, and a tap reports none, so the number of ends
        // equals the number of holds.
        EXPECT_EQ(Count("end"), c.longs) << c.seconds;
    }
}

TEST_F(Gestures, AClickReleasedInTheNextFrameIsATapHoweverSlowThatFrame)
{
    // Two such frames last 0.5 s, longer than the 0.4 s press that counts as a hold above, though
    // press and release were injected together.
    constexpr float SLOW_FRAME_SECONDS = 0.25f;
    Input::Inject(InputEvent::MouseMove({100, 100}));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, {100, 100}));
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, {100, 100}));
    for (int frame = 0; frame < 2; ++frame) {
        // The clock is advanced by hand so that one frame takes the whole 0.25 s.
        Clock::Advance(SLOW_FRAME_SECONDS);
        Engine::Step();
    }
    EXPECT_EQ(Count("click"), 1);
    EXPECT_EQ(Count("end"), 0);
}

TEST_F(Gestures, AFastMoveEarlyMakesADragThatNeitherTapsNorHolds)
{
    Input::Inject(InputEvent::MouseMove({100, 100}));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, {100, 100}));
    // The press is taken in at its first position before the pointer moves.
    StepFrames(2);
    Input::Inject(InputEvent::MouseMove({110, 100}));
    // Exactly one frame is stepped, because the delta covers the last frame alone and would be
    // gone after another.
    StepFrames(1);
    EXPECT_EQ(zone->DeltaLastFrame(), glm::vec2(10, 0));
    AdvanceSeconds(0.1);
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, {110, 100}));
    StepFrames(2);
    EXPECT_EQ(Count("click"), 0);
    EXPECT_EQ(Count("long"), 0);
}

TEST_F(Gestures, AFingerKeepsHoldingWhenAnEarlierFingerLifts)
{
    Input::Inject(InputEvent::TouchDown(1, {50, 50}));
    Input::Inject(InputEvent::TouchDown(2, {300, 300}));
    AdvanceSeconds(0.3);
    // One hold for each finger, so they are timed separately.
    ASSERT_EQ(Count("long"), 2);
    Input::Inject(InputEvent::TouchUp(1, {50, 50}));
    StepFrames(2);
    // Earlier reports are dropped, so what follows comes from after the first finger lifted.
    held.clear();
    Input::Inject(InputEvent::TouchMove(2, {320, 300}));
    StepFrames(2);
    ASSERT_FALSE(held.empty()) << "the second finger still reports";
    EXPECT_EQ(held.back(), glm::vec2(320, 300));
}

} // namespace
} // namespace palomir
