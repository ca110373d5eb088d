/*
 * Runs small scene components frame by frame and checks what they leave in the scene. A test
 * builds an object through Make or SceneObject::Create, sets the component's fields in the
 * callback, then advances the clock and reads back text, transforms or object counts. Some tests
 * set the time scale to zero to tell game time from real time. Tolerances are mostly a frame or
 * two, because a timer can only fire on a frame.
 */
#include "foundation/scene/Counter.h"
#include "foundation/scene/DelayDestroyObject.h"
#include "foundation/scene/GridMapManager.h"
#include "foundation/scene/PeriodicSpawner.h"
#include "foundation/scene/Rotate.h"
#include "foundation/scene/SelectableChain.h"

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class SceneHelpers : public EngineFixture {
protected:
    // The callback runs before the component starts, so fields such as TimeSet are already in
    // place when it first reads them. The returned reference is valid only as long as the object;
    // tests that expect its destruction hold a Ref instead.
    template<class T>
    T& Make(const char* name, const std::function<void(T&)>& set = {})
    {
        T* component = nullptr;
        SceneObject::Create(name, {}, [&](SceneObject& o) {
            component = &o.AddComponent<T>();
            if (set) {
                set(*component);
            }
        });
        return *component;
    }
    // Skips roots already marked as destroyed, so a copy whose time is up is not counted.
    int CountRoots(std::string_view name)
    {
        int n = 0;
        for (SceneObject* root : SceneManager::Roots()) {
            n += root->Name() == name && !root->IsDestroyed() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SceneHelpers, ACounterCountsDownEachSecondAndHidesOneSecondAfterZero)
{
    UiText& label = Make<UiText>("label");
    Counter& counter = Make<Counter>("counter", [&](Counter& c) {
        c.TimeSet = 3;
        c.CounterText = Ref<UiText>(&label);
    });
    const Ref<SceneObject> object(&counter.Owner());
    EXPECT_EQ(label.Text(), "3");
    std::vector<int> shown{counter.CurrentTimeCounter()};
    std::vector<double> at{Clock::GameTime()};
    // The whole run takes four seconds, three to count down and one at zero before hiding. Five
    // seconds of frames is the cap in case it never hides.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        StepFrames(1);
        if (!object->ActiveSelf()) {
            break;
        }
        // Only changes are recorded, so the two vectors stay in step and the gaps between times
        // are the lengths of the ticks.
        if (counter.CurrentTimeCounter() != shown.back()) {
            shown.push_back(counter.CurrentTimeCounter());
            at.push_back(Clock::GameTime());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(label.Text(), "0");
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_NEAR(at[i] - at[i - 1], 1.0, 2.0 / 60.0);
    }
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_NEAR(Clock::GameTime() - at.back(), 1.0, 2.0 / 60.0);

    object->SetActive(true);
    EXPECT_EQ(counter.CurrentTimeCounter(), 3) << "enabled again, it starts over";
}

// Hiding follows a countdown that reached zero. One that starts there has nothing to count, so it
// is still visible after three seconds.
TEST_F(SceneHelpers, ACounterFromZeroStaysVisible)
{
    Counter& counter = Make<Counter>("counter");
    AdvanceSeconds(3.0);
    EXPECT_TRUE(counter.Owner().ActiveSelf());
    EXPECT_EQ(counter.CurrentTimeCounter(), 0);
}

TEST_F(SceneHelpers, AGridAlternatesItsTwoTemplates)
{
    GridMapManager& grid = Make<GridMapManager>("grid", [](GridMapManager& g) {
        g.Row = 2;
        g.Col = 3;
        g.CellTemplates = {[](SceneObject& o) { o.SetName("even"); },
                           [](SceneObject& o) { o.SetName("odd"); }};
    });
    StepFrames(1);
    SceneObject& owner = grid.Owner();
    // Two rows of three make indexes 0 to 5, and the count is asserted before Child(5) is taken.
    ASSERT_EQ(owner.ChildCount(), 6);
    // Cells are made row by row: (1, 2) is the last.
    SceneObject& cell = owner.Child(5);
    EXPECT_EQ(cell.Name(), "odd");
    EXPECT_EQ(cell.GetTransform().Position(), glm::vec3(50, 0, -100));
    EXPECT_EQ(owner.Child(0).Name(), "even");

    // With a column count but no rows or templates set, the grid has to come out empty.
    GridMapManager& empty = Make<GridMapManager>("empty", [](GridMapManager& g) { g.Col = 4; });
    StepFrames(1);
    EXPECT_EQ(empty.Owner().ChildCount(), 0);
}

TEST_F(SceneHelpers, RotateTurnsWithGameTimeOnly)
{
    Rotate& spin = Make<Rotate>("spinner");
    AdvanceSeconds(1.0);
    EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().y, 20.0f, 0.5f);
    // Scaled time stands still from here, so the rotation must be exactly equal and not merely
    // close.
    Clock::SetTimeScale(0.0f);
    const glm::quat before = spin.GetTransform().LocalRotation();
    AdvanceSeconds(1.0);
    EXPECT_EQ(spin.GetTransform().LocalRotation(), before);
}

// The first copy appears at once, so five seconds give 1 + 5 = 6. After fifteen seconds only the
// copies of the last ten remain. The margin of one covers a copy being made or removed right at
// the moment of counting.
TEST_F(SceneHelpers, ASpawnerMakesOneCopyASecondThatLastsTenSeconds)
{
    Make<PeriodicSpawner>("spawner", [](PeriodicSpawner& s) {
        s.spawnTemplate = [](SceneObject& o) { o.SetName("puff"); };
    });
    EXPECT_EQ(CountRoots("puff"), 1);
    AdvanceSeconds(5.0);
    EXPECT_NEAR(CountRoots("puff"), 6, 1);
    AdvanceSeconds(10.0);
    EXPECT_NEAR(CountRoots("puff"), 10, 1) << "the oldest have gone";
}

// Enabling again adds a second series of spawns and the first keeps running. Each makes copies at
// 0, 1, 2 and 3 s, which gives 2 * 4 = 8. Stopping at 3.5 s keeps the count away from a tick, so
// it can be exact.
TEST_F(SceneHelpers, ASpawnerEnabledTwiceSpawnsTwice)
{
    PeriodicSpawner& spawner = Make<PeriodicSpawner>("spawner", [](PeriodicSpawner& s) {
        s.spawnTemplate = [](SceneObject& o) { o.SetName("puff"); };
    });
    spawner.SetEnabled(false);
    spawner.SetEnabled(true);
    AdvanceSeconds(3.5);
    EXPECT_EQ(CountRoots("puff"), 8);
}

TEST_F(SceneHelpers, ADelayedDestructionWaitsItsTime)
{
    DelayDestroyObject& timer =
        Make<DelayDestroyObject>("temporary", [](DelayDestroyObject& d) { d.DelayTime = 2.0f; });
    const Ref<SceneObject> object(&timer.Owner());
    AdvanceSeconds(1.9);
    EXPECT_TRUE(object);
    AdvanceSeconds(0.2);
    EXPECT_FALSE(object);
}

// The next control is usable only while the first one is selected. Moving the selection to the
// next control itself also ends that, as does selecting nothing.
TEST_F(SceneHelpers, AChainMakesTheNextControlUsableWhileSelected)
{
    Button& next = Make<Button>("next");
    next.SetInteractable(false);
    Make<SelectableChain>("first",
                          [&](SelectableChain& c) { c.SelectableNext = Ref<Selectable>(&next); });
    SceneObject* first = SceneManager::Find("first");
    UiEvents::SetSelected(Ref<SceneObject>(first));
    EXPECT_TRUE(next.Interactable());
    UiEvents::SetSelected(Ref<SceneObject>(&next.Owner()));
    EXPECT_FALSE(next.Interactable());
    UiEvents::SetSelected({});
    EXPECT_FALSE(next.Interactable());
}

} // namespace
} // namespace palomir

#include "foundation/scene/AutoSizeBoxCollider.h"
#include "platform/Physics.h"

namespace palomir {
namespace {

// Width and depth are maxima taken separately over the child boxes: x = max(2, 5) = 5 and z =
// max(3, 1) = 3. Height is fixed at 42, whatever the children have. The child boxes are removed
// afterwards, so the one collider found is the parent's own.
TEST_F(SceneHelpers, AutoSizeTakesTheWidestChildBoxes)
{
    auto parent = SceneObject::Create("stall");
    parent->AddComponent<BoxCollider>();
    const auto child = [&](glm::vec3 size) {
        SceneObject::Create("part", parent,
                            [&](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(size); });
    };
    child({2, 1, 3});
    child({5, 9, 1});
    parent->AddComponent<AutoSizeBoxCollider>();
    StepFrames(2);
    EXPECT_EQ(parent->GetComponent<BoxCollider>()->Size(), glm::vec3(5, 42, 3));
    std::vector<BoxCollider*> left;
    parent->GetComponentsInChildren(left);
    EXPECT_EQ(left.size(), 1u);

    // With no child boxes the maxima stay at zero, and only the fixed height is set.
    auto alone = SceneObject::Create("alone");
    alone->AddComponent<BoxCollider>();
    alone->AddComponent<AutoSizeBoxCollider>();
    StepFrames(1);
    EXPECT_EQ(alone->GetComponent<BoxCollider>()->Size(), glm::vec3(0, 42, 0));
}

} // namespace
} // namespace palomir

#include "foundation/commons/Commons.h"
#include "foundation/scene/LightShopEffect.h"
#include "platform/Tween.h"

namespace palomir {
namespace {

TEST_F(SceneHelpers, AShopLightPulsesTurnsAndSwellsUntilItGoes)
{
    UiImage* image = nullptr;
    auto object = SceneObject::Create("light", {}, [&](SceneObject& o) {
        o.GetTransform().SetLocalScale(glm::vec3(2.0f));
        image = &o.AddComponent<UiImage>();
        o.AddComponent<LightShopEffect>();
    });
    Clock::SetTimeScale(0.0f); // tweens run on real time
    // The scale swells from 2 to 3 in one second and returns in the next. The alpha takes two
    // seconds each way, so it is at 0.5 when the scale is back at 2.
    AdvanceSeconds(1.0);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 3.0f, 0.05f);
    AdvanceSeconds(1.0);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 2.0f, 0.05f);
    EXPECT_NEAR(image->Colour().w, 0.5f, 0.02f);
    AdvanceSeconds(2.0);
    EXPECT_NEAR(image->Colour().w, 1.0f, 0.02f);
    const glm::vec3 forward = object->GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(forward.x, -1.0f, 0.02f) << "half a turn about z after 4 s";

    object->GetComponent<LightShopEffect>()->Destroy();
    StepFrames(1);
    EXPECT_FALSE(Tween::IsTweening(*object));
    // A tween still running would change the scale during the next half second, so it is compared
    // exactly.
    const float scale = object->GetTransform().LocalScale().x;
    AdvanceSeconds(0.5);
    EXPECT_EQ(object->GetTransform().LocalScale().x, scale);
}

TEST_F(SceneHelpers, ACounterPunchesItsLabelAndSettlesBack)
{
    UiText& label = Make<UiText>("label");
    Make<Counter>("counter", [&](Counter& c) {
        c.TimeSet = 2;
        c.CounterText = Ref<UiText>(&label);
    });
    float largest = 1.0f;
    // 100 frames are about 1.67 s: past the end of the punch at 1.3 s, but short of the next tick
    // at 2 s, which would start another.
    for (int frame = 0; frame < 100; ++frame) { // one tick at 1 s, and its 0.3 s punch
        StepFrames(1);
        largest = std::max(largest, label.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.3f);
    EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(1.0f));
}

// Going from 0.8 down to 0.3 with the last argument true, the bar drops to empty and grows up to
// 0.3. The third argument picks the axis: true moves the anchor's x, false moves y and sets x to
// full width.
TEST_F(SceneHelpers, AFillBarRefillsInsteadOfShrinkingWhenAsked)
{
    UiImage* bar = nullptr;
    UiRect* rect = nullptr;
    SceneObject::Create("bar", {}, [&](SceneObject& o) {
        rect = &o.AddComponent<UiRect>();
        bar = &o.AddComponent<UiImage>();
    });
    rect->SetAnchorMax({0.8f, 1.0f});
    Commons::SetFillKeepSlice(*bar, 0.3f, true, 1.0f, true);
    StepFrames(1);
    EXPECT_LT(rect->AnchorMax().x, 0.3f) << "it empties first";
    AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.3f);

    Commons::SetFillKeepSlice(*bar, 0.1f, false, 1.0f, false);
    AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.1f);
}

} // namespace
} // namespace palomir
