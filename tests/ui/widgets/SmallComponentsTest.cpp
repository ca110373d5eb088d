#include "ui/widgets/DumbSlider.h"
#include "ui/widgets/EventSpliter.h"
#include "ui/widgets/FakeCountdown.h"
#include "ui/widgets/PlatformObjectActivator.h"
#include "ui/widgets/StateTracker.h"

#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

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
    EXPECT_TRUE(slider->progress[0]->ActiveSelf());
    EXPECT_FALSE(slider->progress[1]->ActiveSelf());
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
        t.trackedObject = panel;
        tracker = Ref<StateTracker>(t);
    });
    std::vector<bool> seen;
    split->onBool.Subscribe([&](bool v) { seen.push_back(v); });
    split->onBoolReversed.Subscribe([&](bool v) { seen.push_back(v); });
    split->Invoke(true);
    EXPECT_TRUE(seen.empty()) << "not before the frame ends";
    StepFrames(1);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    int hidden = 0;
    tracker->onDisable.Subscribe([&] { ++hidden; });
    EXPECT_TRUE(tracker->IsTrackedObjectActive());
    panel->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(tracker->IsTrackedObjectActive());
}

} // namespace
} // namespace palomir
