/*
 * Exercises several small UI components, each through its own public calls or events. The
 * countdown and the platform rule are checked as plain calculations with no scene. The others live
 * on scene objects, and many of their effects are read only after frames have been stepped, since
 * input, deferred events and destruction need them.
 */
#include "ui/widgets/BubbleFXIcon.h"
#include "ui/widgets/CanvasCamBinder.h"
#include "ui/widgets/DebugTouchTrigger.h"
#include "ui/widgets/DumbSlider.h"
#include "ui/widgets/EventSpliter.h"
#include "ui/widgets/FakeCountdown.h"
#include "ui/widgets/PlatformObjectActivator.h"
#include "ui/widgets/StateTracker.h"

#include "foundation/hub/SignalHub.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

// The shown time is what is left of the period plus 01:01:00, with whole days dropped. At 10:15:20
// a 24-hour period has 13:44:40 left, giving 14:45:40. A 6-hour period is 4:15:20 in, with 1:44:40
// left, giving 02:45:40. An origin offset of 7 hours makes the elapsed part 3:15:20, so 20:44:40
// is left and 21:45:40 is shown.
TEST(SmallComponents, ACountdownShowsWhatIsLeftOfThePeriodWithoutWholeDays)
{
    constexpr int64_t DAY = 86400;
    const struct {
        int hoursPerPeriod;
        int originOffset;
        int64_t at;
        const char* shown;
    } cases[] = {
        {24, 0, 20 * DAY, "01:01:00"}, // a whole day, an hour and a minute: the day is not shown
        {24, 0, 20 * DAY + 10 * 3600 + 15 * 60 + 20, "14:45:40"},
        {6, 0, 20 * DAY + 10 * 3600 + 15 * 60 + 20, "02:45:40"},
        {24, 7, 20 * DAY + 10 * 3600 + 15 * 60 + 20, "21:45:40"},
    };
    for (const auto& c : cases) {
        FakeCountdown countdown;
        countdown.hoursPerPeriod = c.hoursPerPeriod;
        countdown.originOffset = c.originOffset;
        EXPECT_EQ(countdown.TextAt(c.at), c.shown) << c.at;
    }
}

// The first argument is the device's flags and the second the wanted set. Any needs a shared flag,
// Perfect needs the same set, Contains needs the device to cover the wanted set, and IsContainedIn
// needs the reverse. The last case fails because the Editor flag lies outside All.
TEST(SmallComponents, PlatformsMatchByTheirRule)
{
    using P = PlatformObjectActivator;
    const uint32_t desktop = P::Standalone;
    EXPECT_TRUE(P::Matches(desktop, P::All, P::MatchType::Any));
    EXPECT_TRUE(P::Matches(P::Mobile, P::All, P::MatchType::Any));
    EXPECT_FALSE(P::Matches(desktop, P::All, P::MatchType::Perfect)) << "no device is both";
    EXPECT_FALSE(P::Matches(P::Mobile, P::All, P::MatchType::Perfect));
    EXPECT_TRUE(P::Matches(desktop, P::Standalone, P::MatchType::Contains));
    EXPECT_TRUE(P::Matches(desktop, P::All, P::MatchType::IsContainedIn));
    EXPECT_FALSE(P::Matches(desktop | P::Editor, P::All, P::MatchType::IsContainedIn));
}

class SmallComponentsInScene : public EngineFixture {};

TEST_F(SmallComponentsInScene, ASteppedBarClampsAndLabelsEachStep)
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Screen");
    Ref<DumbSlider> slider;
    SceneObject::Create("Slider", canvas, [&](SceneObject& o) {
        auto& s = o.AddComponent<DumbSlider>();
        s.labels = {"Off", "Low", "High"};
        // Three labels give the values 0 to 2, and two marks are enough because value 0 lights
        // none.
        for (int i = 0; i < 2; ++i) {
            s.progress.push_back(SceneObject::Create("Mark", Ref<SceneObject>(&o)));
        }
        s.label = Ref<UiText>(o.AddComponent<UiText>());
        slider = Ref<DumbSlider>(s);
    });
    std::vector<int> announced;
    slider->onValueChange.Subscribe([&](int v) { announced.push_back(v); });
    slider->SetValue(-3);
    EXPECT_EQ(slider->label->Text(), "Off");
    EXPECT_FALSE(slider->progress[0]->ActiveSelf());
    slider->SetValue(9);
    EXPECT_EQ(slider->value, 2);
    EXPECT_EQ(slider->label->Text(), "High");
    slider->Change(-1);
    // At value 1 only the first mark is lit: mark i is on when the value is greater than i.
    EXPECT_TRUE(slider->progress[0]->ActiveSelf());
    EXPECT_FALSE(slider->progress[1]->ActiveSelf());
    // Listeners receive the clamped values, 0 and 2, not the -3 and 9 that were passed in.
    EXPECT_EQ(announced, (std::vector<int>{0, 2, 1}));
}

TEST_F(SmallComponentsInScene, ASplitEventTellsBothWaysAtTheEndOfTheFrameAndATrackerSeesChanges)
{
    const Ref<SceneObject> panel = SceneObject::Create("Panel");
    Ref<EventSpliter> split;
    Ref<StateTracker> tracker;
    SceneObject::Create("Hooks", {}, [&](SceneObject& o) {
        split = Ref<EventSpliter>(o.AddComponent<EventSpliter>());
        auto& t = o.AddComponent<StateTracker>();
        // The tracked panel is a separate object, so the tracker itself stays active and can still
        // report when the panel is switched off.
        t.trackedObject = panel;
        tracker = Ref<StateTracker>(t);
    });
    std::vector<bool> seen;
    split->onBool.Subscribe([&](bool v) { seen.push_back(v); });
    split->onBoolReversed.Subscribe([&](bool v) { seen.push_back(v); });
    split->Invoke(true);
    EXPECT_TRUE(seen.empty()) << "not before the frame ends";
    StepFrames(1);
    // Both listeners write to the same list, so this also fixes the order: the plain value comes
    // first, then its opposite.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    int hidden = 0;
    tracker->onDisable.Subscribe([&] { ++hidden; });
    EXPECT_TRUE(tracker->IsTrackedObjectActive());
    panel->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(tracker->IsTrackedObjectActive());
}

TEST_F(SmallComponentsInScene, TheDeveloperGestureNeedsExactlyItsFingersOrItsKeys)
{
    Ref<DebugTouchTrigger> trigger;
    int touches = 0;
    SceneObject::Create("Debug", {}, [&](SceneObject& o) {
        auto& t = o.AddComponent<DebugTouchTrigger>();
        t.holdKey = Key::LeftControl;
        t.pressKey = Key::D;
        t.OnTouch.Subscribe([&] { ++touches; });
        trigger = Ref<DebugTouchTrigger>(t);
    });
    StepFrames(1);
    for (int finger = 0; finger < 3; ++finger) {
        Input::Inject(InputEvent::TouchDown(finger, {100.0f + 50.0f * finger, 100.0f}));
    }
    StepFrames(1);
    EXPECT_EQ(touches, 0) << "three fingers";
    // All three fingers are lifted before the next part, so that the four touches that follow are
    // not added to old ones.
    for (int finger = 0; finger < 3; ++finger) {
        Input::Inject(InputEvent::TouchUp(finger, {100.0f + 50.0f * finger, 100.0f}));
    }
    StepFrames(2);
    for (int finger = 0; finger < 4; ++finger) {
        Input::Inject(InputEvent::TouchDown(finger, {100.0f + 50.0f * finger, 100.0f}));
    }
    // The fingers stay down for three frames, which shows that a held gesture fires once and not
    // on each frame. They are not lifted afterwards, and the count still stays at 1 until the keys
    // are used.
    StepFrames(3);
    EXPECT_EQ(touches, 1) << "four fingers, once";

    Input::Inject(InputEvent::KeyDown(Key::D));
    StepFrames(1);
    // D has to be released here so that its next KeyDown is a fresh press made while the hold key
    // is already down.
    Input::Inject(InputEvent::KeyUp(Key::D));
    EXPECT_EQ(touches, 1) << "the key alone";
    Input::Inject(InputEvent::KeyDown(Key::LeftControl));
    StepFrames(1);
    // Control went down a frame earlier, so it already counts as held when D is pressed.
    Input::Inject(InputEvent::KeyDown(Key::D));
    StepFrames(1);
    EXPECT_EQ(touches, 2);
}

TEST_F(SmallComponentsInScene, ABubbleRisesToItsGoalThenGoesBackToItsPool)
{
    Pool<BubbleFXIcon> pool;
    pool.Init([](SceneObject& o) { o.AddComponent<BubbleFXIcon>(); }, 1, 4, false, false);
    BubbleFXIcon* bubble = pool.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(pool.QueuedCount(), 0);
    // This reference is kept to look at the object after the bubble has returned to its pool.
    const Ref<SceneObject> object(&bubble->Owner());
    bubble->Init({4800, 40, 4800}, {4800, 41, 4800}, Ease::CubicOut, 0.5f);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(4800, 40, 4800));
    // Half of the 0.5 s has passed, where a cubic out-curve has covered 0.875 of the way, so y is
    // near 40.875.
    AdvanceSeconds(0.25);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_GT(object->GetTransform().Position().y, 40.5f)
        << "an out-curve is past halfway at half time";
    AdvanceSeconds(0.5);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(4800, 41, 4800));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(pool.QueuedCount(), 1);

    // Used again at once, it starts over from the new place.
    BubbleFXIcon* again = pool.Get();
    // The pool holds a single copy, so the same object must come back, still at the end of its
    // last rise until Init() moves it.
    ASSERT_EQ(again, bubble);
    again->Init({0, 10, 0}, {0, 11, 0}, Ease::Linear, 0.5f);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0, 10, 0));
}

TEST_F(SmallComponentsInScene, ABoundCanvasIsDrawnByEachAnnouncedCameraUntilTheBinderGoes)
{
    // Returns a plain pointer to a component that its scene object owns, so it may be used only
    // while that object lives.
    auto makeCamera = [](const char* name) {
        Camera* camera = nullptr;
        SceneObject::Create(name, {}, [&](SceneObject& o) { camera = &o.AddComponent<Camera>(); });
        return camera;
    };
    Camera* first = makeCamera("first");
    Canvas* canvas = nullptr;
    SceneObject::Create("sheet", {}, [&](SceneObject& o) {
        canvas = &o.AddComponent<Canvas>();
        canvas->SetWorldSpace({10.0f, 10.0f}, 0.1f);
    });
    Ref<SceneObject> binder = SceneObject::Create("binder", {}, [&](SceneObject& o) {
        o.AddComponent<CanvasCamBinder>().canvas = Ref<Canvas>(canvas);
    });
    StepFrames(1);
    Camera* second = makeCamera("second");
    SignalHub::OnMainCameraChanged().Raise(Ref<Camera>(second));
    EXPECT_EQ(canvas->RenderCamera(), second);

    binder->Destroy();
    StepFrames(1);
    // The first camera is announced because the canvas still uses the second one. A binder that
    // went on listening would visibly switch it.
    SignalHub::OnMainCameraChanged().Raise(Ref<Camera>(first));
    EXPECT_EQ(canvas->RenderCamera(), second) << "a destroyed binder still listened";
    second->Owner().Destroy();
    // From here on the second camera is gone and its pointer must not be followed, so the check
    // compares with Camera::Main() instead.
    StepFrames(1);
    EXPECT_EQ(canvas->RenderCamera(), Camera::Main()) << "a gone camera falls back to the main one";
}

} // namespace
} // namespace palomir
