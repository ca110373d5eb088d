/*
 * Drives the drag area, the hold button, the tap blocker and the reachability tracker with
 * injected mouse events over a real screen canvas. Area lays out hit targets in screen pixels;
 * Press, MoveTo and Release each inject their events and run one frame, so a component has handled
 * a step before the next begins. Where targets overlap, the one created later lies on top, and the
 * blocker and tracker tests build on that order.
 */
#include "ui/pointer/DragComponent.h"
#include "ui/pointer/HoldButton.h"
#include "ui/pointer/RectReachabilityTracker.h"
#include "ui/pointer/UISafeNest.h"

#include "platform/Input.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

class PointerComponents : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        canvas = Canvas::CreateScreen("Screen");
    }
    /// A hit target of `size` centred at `centre` (pixels from the bottom left).
    Ref<SceneObject> Area(const std::string& name, glm::vec2 centre, glm::vec2 size)
    {
        return SceneObject::Create(name, canvas, [&](SceneObject& o) {
            auto& rect = o.AddComponent<UiRect>();
            // Anchoring to the bottom left corner makes the position count from there, and the
            // middle pivot makes it the centre of the area.
            rect.SetAnchorPoint({0, 0});
            rect.SetPivot({0.5f, 0.5f});
            rect.SetAnchoredPosition(centre);
            rect.SetSizeDelta(size);
            o.AddComponent<UiImage>();
        });
    }
    void Press(glm::vec2 at)
    {
        // The pointer is moved before the button goes down, so the press does not start from
        // wherever the last step left it.
        Input::Inject(InputEvent::MouseMove(at));
        Input::Inject(InputEvent::MouseDown(MouseButton::Left, at));
        StepFrames(1);
    }
    void MoveTo(glm::vec2 at)
    {
        Input::Inject(InputEvent::MouseMove(at));
        StepFrames(1);
    }
    void Release(glm::vec2 at)
    {
        Input::Inject(InputEvent::MouseUp(MouseButton::Left, at));
        StepFrames(1);
    }
    Ref<SceneObject> canvas;
};

TEST_F(PointerComponents, AMouseDragOnTheAreaReportsItsMovesAndItsDrop)
{
    const Ref<SceneObject> area = Area("Preview", {300, 300}, {200, 200});
    auto& drag = area->AddComponent<DragComponent>();
    std::vector<glm::vec2> deltas;
    std::vector<glm::vec2> drops;
    drag.onDelta.Subscribe([&](glm::vec2 d) { deltas.push_back(d); });
    drag.onDropped.Subscribe([&](glm::vec2 p) { drops.push_back(p); });
    StepFrames(1);

    Press({900, 300}); // elsewhere: nothing
    MoveTo({930, 300});
    Release({930, 300});
    EXPECT_TRUE(deltas.empty());

    Press({300, 300});
    MoveTo({330, 300});
    Release({330, 300});
    StepFrames(1);
    ASSERT_FALSE(deltas.empty());
    // The press itself reports no move: the first delta is the whole way from 300 to 330. The drop
    // reports the position and not a distance, and the earlier release outside the area adds none.
    EXPECT_EQ(deltas.front(), glm::vec2(30, 0));
    EXPECT_EQ(drops, std::vector<glm::vec2>{glm::vec2(330, 300)});
}

TEST_F(PointerComponents, ATapOnOtherInterfaceBlocksForTwoFramesButNotOnTheIgnoredTarget)
{
    // This covers the full 1280 by 720 screen, and Button is created after it. A press at (100,
    // 100) therefore lands on Button, while one in the middle reaches the ignored target.
    const Ref<SceneObject> world = Area("World", {640, 360}, {1280, 720});
    Area("Button", {100, 100}, {80, 80});
    Ref<UISafeNest> nest;
    SceneObject::Create("Nest", {}, [&](SceneObject& o) {
        auto& n = o.AddComponent<UISafeNest>();
        n.ignoreTarget = world;
        nest = Ref<UISafeNest>(n);
    });
    StepFrames(1);
    Press({640, 360});
    EXPECT_FALSE(nest->IsBlocked());
    Release({640, 360});

    Press({100, 100});
    EXPECT_TRUE(nest->IsBlocked());
    Release({100, 100});
    StepFrames(2);
    EXPECT_FALSE(nest->IsBlocked()) << "it lets go after two frames";
}

TEST_F(PointerComponents, ARectangleUnderAPopupIsNotReachable)
{
    const Ref<SceneObject> target = Area("Target", {200, 200}, {100, 100});
    Ref<RectReachabilityTracker> tracker;
    std::vector<bool> changes;
    SceneObject::Create("Tracker", {}, [&](SceneObject& o) {
        auto& t = o.AddComponent<RectReachabilityTracker>();
        t.rectTransform = Ref<UiRect>(target->GetComponent<UiRect>());
        t.OnReachabilityChange.Subscribe([&](bool r) { changes.push_back(r); });
        tracker = Ref<RectReachabilityTracker>(t);
    });
    // The tracker is given 0.1 s before each check, since a change in what covers the rectangle is
    // not expected to show at once.
    AdvanceSeconds(0.1);
    EXPECT_TRUE(tracker->Reacheable());
    // As large as the screen and created after the target, so it covers the target completely.
    const Ref<SceneObject> popup = Area("Popup", {640, 360}, {1280, 720});
    AdvanceSeconds(0.1);
    EXPECT_FALSE(tracker->Reacheable());
    popup->SetActive(false);
    AdvanceSeconds(0.1);
    EXPECT_TRUE(tracker->Reacheable());
    // The first finding counts as a change too, and later ones are told only when the answer
    // differs.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    // The subscriber writes to a local vector that is gone by then.
    tracker->OnReachabilityChange.Clear(); // it tells once more when destroyed, after this test
}

TEST_F(PointerComponents, AHeldButtonRepeatsAfterHalfASecondAndATapTriggersOnce)
{
    const Ref<SceneObject> area = Area("Plus", {300, 300}, {80, 80});
    auto& button = area->AddComponent<HoldButton>();
    int triggers = 0;
    int releases = 0;
    button.onTrigger.Subscribe([&] { ++triggers; });
    button.onNonTrigger.Subscribe([&] { ++releases; });
    StepFrames(1);

    Press({300, 300});
    // Shorter than the half second before repeating starts. The full second after the release
    // shows that no repeat arrives late.
    AdvanceSeconds(0.2);
    Release({300, 300});
    AdvanceSeconds(1.0);
    EXPECT_EQ(triggers, 1) << "a tap";
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button.IsHold());

    // Held for a second: once at the press, then about every 0.1 s from 0.6 s on.
    triggers = 0;
    Press({300, 300});
    EXPECT_TRUE(button.IsHold());
    AdvanceSeconds(1.0);
    Release({300, 300});
    // A trigger at the press and then at 0.6, 0.7, 0.8, 0.9 and 1.0 s makes 6; one more or less is
    // allowed for how the frames fall.
    EXPECT_GE(triggers, 5);
    EXPECT_LE(triggers, 7);
    const int held = triggers;
    AdvanceSeconds(1.0);
    EXPECT_EQ(triggers, held) << "the repeat stops at the release";

    // Leaving the button ends the hold as well.
    triggers = 0;
    Press({300, 300});
    MoveTo({900, 300});
    // The mouse button is still down here, so it is the pointer's leaving that stops the repeat,
    // and only the trigger of the press is counted.
    AdvanceSeconds(1.0);
    EXPECT_EQ(triggers, 1);
    Release({900, 300});
}

} // namespace
} // namespace palomir
