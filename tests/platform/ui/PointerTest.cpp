/*
 * Checks how a pointer finds its target and what the target then hears, from plain raycasts up to
 * buttons, scrolling, toggles, sliders and bound keys. Most tests queue pointer actions through
 * UiEvents, while a few inject window input or change the engine's focus, and handlers run when a
 * frame is stepped. Components append to logs or count clicks, and the tests compare these after
 * each step. Order matters throughout: panels made later lie over earlier ones, a move has to
 * precede the press that relies on it, and a press and its release may need two frames.
 */
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "tests/platform/ui/UiTestScene.h"

namespace palomir {
namespace {

// Keeps the order of the hits, so a comparison checks what lies on top as well as what was hit.
std::vector<std::string> Names(const std::vector<UiHit>& hits)
{
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (const UiHit& hit : hits) {
        names.push_back(hit.object->Name());
    }
    return names;
}

using Names_ = std::vector<std::string>;

TEST_F(UiTest, RaycastReturnsEveryHitTopmostFirstAcrossCanvases)
{
    Panel("Back", canvas, Box{{0, 0}, {400, 400}});
    Ref<SceneObject> front = Panel("Front", canvas, Box{{100, 100}, {300, 300}});
    // Boxes are relative to the parent: inside Front at (100, 100) this one covers (150, 150) to
    // (200, 200), and so contains the first point tested.
    Panel("Inner", front, Box{{50, 50}, {100, 100}});
    Ref<SceneObject> overlay = Canvas::CreateScreen("Overlay", 10);
    Panel("Popup", overlay, Box{{120, 120}, {200, 200}});
    // A canvas of a lower order draws, and is hit, under the first.
    Ref<SceneObject> under = Canvas::CreateScreen("Under", -5);
    Panel("Backdrop", under, Box{{0, 0}, {1280, 720}});

    // The canvas order outranks the order of creation, which is why Backdrop comes last although
    // it was made last. Within a canvas a child lies over its parent, and a later sibling over an
    // earlier one.
    EXPECT_EQ(Names(UiEvents::Raycast({160, 160})),
              (Names_{"Popup", "Inner", "Front", "Back", "Backdrop"}));
    // Front ends at 300, so this point passes beside it.
    EXPECT_EQ(Names(UiEvents::Raycast({350, 350})), (Names_{"Back", "Backdrop"}));
    EXPECT_TRUE(UiEvents::Raycast({1300, 10}).empty());
}

TEST_F(UiTest, RaycastSkipsWhatIsClippedHiddenOrLetsThePointerThrough)
{
    Ref<SceneObject> viewport = Panel("Viewport", canvas, Box{{0, 0}, {200, 200}});
    viewport->AddComponent<ClipRect>();
    Panel("Inside", viewport, Box{{150, 150}, {300, 300}}); // reaches out of the viewport
    Ref<SceneObject> ghost = Panel("Ghost", canvas, Box{{0, 0}, {400, 400}});
    ghost->AddComponent<FadeGroup>().SetBlocksPointer(false);
    Ref<SceneObject> label = Panel("Label", canvas, Box{{0, 0}, {400, 400}});
    label->GetComponent<UiImage>()->SetRaycastTarget(false);
    Ref<SceneObject> off = Panel("Off", canvas, Box{{0, 0}, {400, 400}});
    off->SetActive(false);

    // Ghost, Label and Off all cover this point and were made after the viewport. Each would come
    // first if its own way of stepping aside did not work.
    EXPECT_EQ(Names(UiEvents::Raycast({180, 180})), (Names_{"Inside", "Viewport"}));
    EXPECT_TRUE(UiEvents::Raycast({250, 250}).empty()); // only the clipped-off part is there
}

TEST_F(UiTest, RaycastFollowsScaledAndScreenSizedCanvases)
{
    Window::SetSize({2560, 1440}); // two pixels a unit
    Ref<SceneObject> panel = Panel("Panel", canvas, Box{{100, 100}, {200, 200}});
    // Raycasts take window pixels. At a scale of 2 the panel's 100 to 200 units are 200 to 400
    // pixels, so 250 is inside and 150 is not.
    EXPECT_EQ(Names(UiEvents::Raycast({250, 250})), (Names_{"Panel"}));
    EXPECT_TRUE(UiEvents::Raycast({150, 150}).empty());
    // A popup easing in at half size is hit only where it is drawn.
    RectOf(panel).SetPivot({0.5f, 0.5f});
    RectOf(panel).SetAnchoredPosition({150, 150});
    // Half size around the centre at 150 leaves 125 to 175 units, or 250 to 350 pixels: 220 now
    // misses and 300 still hits.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(UiEvents::Raycast({220, 220}).empty());
    EXPECT_EQ(Names(UiEvents::Raycast({300, 300})), (Names_{"Panel"}));
}

/// Records the pointer events an element gets.
class Recorder : public Component, public PointerHandler {
public:
    // The mask is a plain field, so a test can narrow what its recorder hears before it sends
    // pointer actions.
    uint32_t HandledPointerEvents() const override { return kinds; }
    void OnPointerDown(const PointerEvent&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log.push_back("click"); }
    void OnPointerEnter(const PointerEvent&) override { log.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { log.push_back("exit"); }
    void OnBeginDrag(const PointerEvent&) override { log.push_back("begin"); }
    void OnEndDrag(const PointerEvent&) override { log.push_back("end"); }

    // The drag kinds are not in the default mask. A test that wants "begin" and "end" in its log
    // has to add them.
    uint32_t kinds = POINTER_DOWN | POINTER_UP | POINTER_CLICK | POINTER_ENTER | POINTER_EXIT;
    std::vector<std::string> log;
};

TEST_F(UiTest, AQuickClickIsSpreadOverTwoFramesAndRaisedOnce)
{
    Ref<SceneObject> panel = Panel("Panel", canvas, Box{{0, 0}, {100, 100}});
    auto& recorder = panel->AddComponent<Recorder>();
    UiEvents::PointerMoved({50, 50});
    UiEvents::PointerPressed();
    UiEvents::PointerReleased();
    StepFrames(1);
    // The press is handled before the hover is brought up to date, so "down" comes ahead of
    // "enter". The release waits for the next frame, which leaves one full frame in which the
    // pointer reads as down.
    EXPECT_EQ(recorder.log, (Names_{"down", "enter"}));
    EXPECT_TRUE(UiEvents::IsPointerDown());
    StepFrames(1);
    EXPECT_EQ(recorder.log, (Names_{"down", "enter", "up", "click"}));
    StepFrames(1);
    // A further frame adds nothing: the queued release has been used up.
    EXPECT_EQ(recorder.log.size(), 4u);
}

TEST_F(UiTest, PointerUpGoesToThePressedElementWhereverItIsReleased)
{
    Ref<SceneObject> a = Panel("A", canvas, Box{{0, 0}, {100, 100}});
    Ref<SceneObject> b = Panel("B", canvas, Box{{200, 0}, {300, 100}});
    auto& ra = a->AddComponent<Recorder>();
    auto& rb = b->AddComponent<Recorder>();
    // Without the enter and exit kinds, the logs hold nothing but the press and what follows from
    // it.
    ra.kinds = rb.kinds = POINTER_DOWN | POINTER_UP | POINTER_CLICK;
    UiEvents::PointerMoved({50, 50});
    UiEvents::PointerPressed();
    StepFrames(1);
    UiEvents::PointerMoved({250, 50});
    UiEvents::PointerReleased();
    StepFrames(1);
    EXPECT_EQ(ra.log, (Names_{"down", "up"})); // no click: released elsewhere
    EXPECT_TRUE(rb.log.empty());
}

TEST_F(UiTest, EnterAndExitFollowThePointerThroughNestedElements)
{
    Ref<SceneObject> outer = Panel("Outer", canvas, Box{{0, 0}, {200, 200}});
    Ref<SceneObject> inner = Panel("Inner", outer, Box{{0, 0}, {50, 50}});
    auto& ro = outer->AddComponent<Recorder>();
    auto& ri = inner->AddComponent<Recorder>();
    ro.kinds = ri.kinds = POINTER_ENTER | POINTER_EXIT;
    // The three points lie in the inner element, then in the outer one alone, then in neither.
    for (glm::vec2 p : {glm::vec2{25, 25}, glm::vec2{150, 150}, glm::vec2{500, 500}}) {
        UiEvents::PointerMoved(p);
        StepFrames(1);
    }
    // The pointer over a child counts as over its parent too, so the first point enters both and
    // the second does not enter the outer again.
    EXPECT_EQ(ro.log, (Names_{"enter", "exit"})); // entered once, left at the end
    EXPECT_EQ(ri.log, (Names_{"enter", "exit"})); // left when the pointer moved to the outer
    EXPECT_FALSE(UiEvents::IsHovered(*outer));
}

// The callback keeps a reference to clicks, so the counter must outlive any click on the button.
// Several buttons may share one counter.
Ref<SceneObject> MakeButton(Ref<SceneObject> parent, Box box, int& clicks)
{
    Ref<SceneObject> o = UiTest::Panel("Button", parent, box);
    o->AddComponent<Button>().OnClick().Subscribe([&clicks] { ++clicks; });
    return o;
}

TEST_F(UiTest, ButtonsClickOnlyWhileInteractable)
{
    int clicks = 0;
    Ref<SceneObject> group = Element("Group", canvas, Box{{0, 0}, {400, 400}});
    Ref<SceneObject> button = MakeButton(group, Box{{0, 0}, {100, 100}}, clicks);
    ClickAt({50, 50});
    EXPECT_EQ(clicks, 1);

    button->GetComponent<Button>()->SetInteractable(false);
    ClickAt({50, 50});
    // A click from code is refused as well, and the return value tells the caller so.
    EXPECT_FALSE(button->GetComponent<Button>()->Click());
    button->GetComponent<Button>()->SetInteractable(true);
    group->AddComponent<FadeGroup>().SetInteractable(false); // a whole screen switched off
    ClickAt({50, 50});
    // The button's own switch is on again here. The group above it is what disables it, so both
    // have to allow interaction.
    EXPECT_EQ(button->GetComponent<Button>()->State(), SelectState::Disabled);
    EXPECT_EQ(clicks, 1);

    group->GetComponent<FadeGroup>()->SetInteractable(true);
    EXPECT_TRUE(button->GetComponent<Button>()->Click()); // from code, as a bound key does
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ButtonShowsPressedWhileHeldAndHighlightedUnderThePointer)
{
    int clicks = 0;
    Ref<SceneObject> button = MakeButton(canvas, Box{{0, 0}, {100, 100}}, clicks);
    const Button& b = *button->GetComponent<Button>();
    UiEvents::PointerMoved({50, 50});
    StepFrames(1);
    EXPECT_EQ(b.State(), SelectState::Highlighted);
    UiEvents::PointerPressed();
    StepFrames(1);
    EXPECT_EQ(b.State(), SelectState::Pressed);
    // The press also selects the button, and not just the release that completes the click.
    EXPECT_EQ(UiEvents::Selected().Get(), button.Get());
    UiEvents::PointerReleased();
    StepFrames(1);
    // The pointer still rests on the button, so it goes back to highlighted and not to normal.
    EXPECT_EQ(b.State(), SelectState::Highlighted);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, LosingFocusReleasesThePressWithoutAClick)
{
    int clicks = 0;
    MakeButton(canvas, Box{{0, 0}, {100, 100}}, clicks);
    UiEvents::PointerMoved({50, 50});
    UiEvents::PointerPressed();
    StepFrames(1);
    UiEvents::ReleaseAll();
    // The late release finds no press to finish. Two frames are stepped because a click may arrive
    // in the second one.
    UiEvents::PointerReleased();
    StepFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(UiEvents::IsPointerDown());
    EXPECT_FALSE(UiEvents::Selected());
}

// A list with more rows than fit in its view. The ten buttons share one counter, so a test can
// tell that a row was clicked but not which one.
class ScrollTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A 200 × 200 viewport over a column of ten 48-high buttons.
        view = Panel("List", canvas, Box{{0, 0}, {200, 200}});
        view->AddComponent<ClipRect>();
        auto& scroll = view->AddComponent<ScrollView>();
        content = SceneObject::Create("Content", view, [](SceneObject& o) {
            auto& rect = o.AddComponent<UiRect>();
            // Anchored along the view's top edge with the pivot at its own top left, the content
            // grows downward as the fitter makes it 10 * 48 = 480 high, and its top starts level
            // with the view's.
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetPivot({0, 1});
            rect.SetSizeDelta({0, 0});
            auto& column = o.AddComponent<VerticalLayout>();
            column.SetForceExpand(Axis::Horizontal, true);
            o.AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
        });
        scroll.SetContent(&RectOf(content));
        for (int i = 0; i < 10; ++i) {
            Ref<SceneObject> row = MakeButton(content, Box{}, clicks);
            row->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, 48);
        }
        // The rows get their heights only in a frame's layout, and the tests read the content's
        // position straight away.
        StepFrames(1);
    }
    ScrollView& Scroll() { return *view->GetComponent<ScrollView>(); }
    // Is 200 with the list at its start and rises as it scrolls down, up to 200 + (480 - 200) =
    // 480 at the end.
    float ContentTop() { return RectOf(content).LayoutBox().max.y; }

    Ref<SceneObject> view;
    Ref<SceneObject> content;
    int clicks = 0;
};

TEST_F(ScrollTest, WheelScrollsAboutARowANotchAndStopsAtTheEnds)
{
    EXPECT_FLOAT_EQ(ContentTop(), 200);
    UiEvents::PointerMoved({100, 100});
    UiEvents::WheelTurned({0, -1}); // toward the user: further down the list
    StepFrames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 200 + ScrollView::DEFAULT_WHEEL_STEP);
    // Far more notches than the list is long, to run into the limit.
    UiEvents::WheelTurned({0, -100});
    StepFrames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 200 + 480 - 200); // the last row at the bottom edge
    // The normalized position runs from 1 at the start of the list to 0 at its end.
    EXPECT_FLOAT_EQ(Scroll().NormalizedPosition().y, 0.0f);
    UiEvents::WheelTurned({0, 100});
    StepFrames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 200);
    EXPECT_FLOAT_EQ(Scroll().NormalizedPosition().y, 1.0f);
}

TEST_F(ScrollTest, DraggingTheListScrollsItAndCancelsTheButtonsClick)
{
    UiEvents::PointerMoved({100, 100});
    UiEvents::PointerPressed();
    StepFrames(1);
    // The first step sets the drag going and the others carry it on, 60 in all from the press at
    // 100.
    for (float y : {110.0f, 130.0f, 160.0f}) {
        UiEvents::PointerMoved({100, y});
        StepFrames(1);
    }
    UiEvents::PointerReleased();
    StepFrames(1);
    // The list follows the whole way from the press: 200 + 60.
    EXPECT_FLOAT_EQ(ContentTop(), 260);
    // The row moves along with the pointer, so the release lands on the same button that was
    // pressed: 100 below the content's top both times. Only the drag keeps it from counting as a
    // click.
    EXPECT_EQ(clicks, 0);
    // Rows scrolled out of the viewport are not hit where they would be drawn.
    EXPECT_EQ(UiEvents::Raycast({100, 230}).size(), 0u);
    ClickAt({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleGroupKeepsOneOnAndCanBeSetWithoutRaising)
{
    Ref<SceneObject> tabs = Element("Tabs", canvas, Box{{0, 0}, {300, 100}});
    auto& group = tabs->AddComponent<ToggleGroup>();
    std::vector<std::string> raised;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Ref<SceneObject> o =
            Panel("Tab" + std::to_string(i), tabs, Box{{i * 100.0f, 0}, {i * 100.0f + 100, 100}});
        auto& toggle = o->AddComponent<Toggle>();
        toggle.SetGroup(&group);
        // The index is captured by value because the loop variable is gone when the callback runs;
        // the log is shared by reference.
        toggle.OnValueChanged().Subscribe(
            [&raised, i](bool on) { raised.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    // The second argument switches the callbacks off, which suits setting up a starting state.
    toggles[0]->SetIsOn(true, false);
    EXPECT_TRUE(raised.empty());
    ClickAt({150, 50});
    // The toggle that goes off reports first, so a listener does not hear of two being on at once.
    EXPECT_EQ(raised, (Names_{"0-", "1+"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    ClickAt({150, 50}); // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    toggles[2]->SetIsOn(true, false);
    // The silent change also silences toggle 1, which the group turns off in turn.
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_FALSE(toggles[1]->IsOn());
    toggles[2]->SetIsOn(true); // no change, nothing raised
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(UiTest, SliderFollowsThePointerAndSnapsToWholeNumbers)
{
    Ref<SceneObject> o = Panel("Slider", canvas, Box{{100, 0}, {500, 40}});
    auto& slider = o->AddComponent<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.OnValueChanged().Subscribe([&](float v) { values.push_back(v); });
    UiEvents::PointerMoved({200, 20}); // a quarter along
    UiEvents::PointerPressed();
    StepFrames(1);
    UiEvents::PointerMoved({600, 20}); // dragged past the end
    StepFrames(1);
    UiEvents::PointerReleased();
    StepFrames(1);
    // The press at 200 is (200 - 100) / 400 = 0.25 of the range, or 2.5, and the drag to 600 is
    // held at the end, 10. The release adds no third value.
    EXPECT_EQ(values, (std::vector<float>{2, 10})); // 2.5 rounds to even
    slider.SetValue(-4, false);
    // Values set from code are held to the range too, so -4 becomes 0.
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(values.size(), 2u);
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST_F(UiTest, MouseInputFromTheWindowClicksButtons)
{
    int clicks = 0;
    MakeButton(canvas, Box{{0, 0}, {100, 100}}, clicks);
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, {40, 40}));
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, {40, 40}));
    // Both events arrive before the first frame, so the click needs more than one frame to come
    // through.
    StepFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EscapePressesOnlyTheTopPopupsCloseButton)
{
    std::vector<std::string> closed;
    // Each popup is a full-screen dimmer with a close button bound to Escape. The callback copies
    // the name and the dimmer, since both are locals of a call that has returned by the time it
    // runs.
    const auto popup = [&](const std::string& name) {
        Ref<SceneObject> dimmer = Panel(name, canvas, Box{{0, 0}, {1280, 720}});
        Ref<SceneObject> close = Panel(name + "Close", dimmer, Box{{600, 300}, {660, 360}});
        close->AddComponent<Button>().OnClick().Subscribe([&closed, name, dimmer] {
            closed.push_back(name);
            dimmer->SetActive(false);
        });
        close->AddComponent<KeyBinding>().SetKey(Key::Escape);
        return dimmer;
    };
    popup("Lower");
    // Made second, so its dimmer covers Lower's close button, which sits in the same place.
    popup("Upper");
    Input::Inject(InputEvent::KeyDown(Key::Escape));
    Input::Inject(InputEvent::KeyUp(Key::Escape));
    StepFrames(2);
    // Closing Upper uncovers Lower, yet the same key press must not go on to close that as well.
    EXPECT_EQ(closed, (Names_{"Upper"}));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape)); // consumed: the game does not see it

    // A key bound to a covered control does nothing.
    Ref<SceneObject> cover = Panel("Cover", canvas, Box{{0, 0}, {1280, 720}});
    Input::Inject(InputEvent::KeyDown(Key::Escape));
    StepFrames(2);
    EXPECT_EQ(closed.size(), 1u);
    cover->SetActive(false);
    // The key is still held from the covered attempt, so it has to come up before it can count as
    // a new press.
    Input::Inject(InputEvent::KeyUp(Key::Escape));
    Input::Inject(InputEvent::KeyDown(Key::Escape));
    StepFrames(2);
    EXPECT_EQ(closed, (Names_{"Upper", "Lower"}));
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST_F(UiTest, WorldCanvasesAreHitThroughTheMainCameraUnderScreenCanvases)
{
    Ref<SceneObject> eye = SceneObject::Create("Eye", {}, [](SceneObject& o) {
        // The raycast finds this camera through its tag.
        o.AddComponent<Camera>();
        o.SetTag("MainCamera");
    });
    eye->GetTransform().SetPosition({4800, 10, 4800}); // where play happens
    // A 2 m × 1 m sign 5 m ahead, its face toward the camera.
    Ref<SceneObject> sign = Canvas::CreateWorld("Sign", {200, 100}, 0.01f);
    sign->GetTransform().SetPosition({4800, 10, 4805});
    Panel("Left", sign, Box{{0, 0}, {100, 100}});
    Panel("Right", sign, Box{{100, 0}, {200, 100}});
    const glm::vec2 centre(640, 360);
    const auto names = [](glm::vec2 p) { return Names(UiEvents::Raycast(p)); };
    // The sign is centred on its position, so the seam between its halves falls on the middle of
    // the window and 20 pixels either way decide the panel.
    EXPECT_EQ(names(centre + glm::vec2(20, 0)), (Names_{"Right"}));
    EXPECT_EQ(names(centre - glm::vec2(20, 0)), (Names_{"Left"}));
    EXPECT_TRUE(names({10, 10}).empty());
    Panel("Hud", canvas, Box{{600, 300}, {700, 400}});
    // The screen canvas comes first whatever the distance, and does not stop the ray from reaching
    // the sign behind it.
    EXPECT_EQ(names(centre + glm::vec2(20, 0)), (Names_{"Hud", "Right"}));
    // Behind the camera it is not hit.
    sign->GetTransform().SetPosition({4800, 10, 4795});
    EXPECT_EQ(names(centre + glm::vec2(20, 0)), (Names_{"Hud"}));
}

TEST_F(UiTest, LosingWindowFocusEndsThePressWithoutAClick)
{
    int clicks = 0;
    MakeButton(canvas, Box{{0, 0}, {100, 100}}, clicks);
    UiEvents::PointerMoved({50, 50});
    UiEvents::PointerPressed();
    StepFrames(1);
    Engine::SetFocus(false);
    // Focus is back before any frame runs, so the press must end at the moment of the loss and not
    // at a later check.
    Engine::SetFocus(true);
    UiEvents::PointerReleased();
    StepFrames(2);
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST_F(UiTest, AControlCoveredUnderThePointerStopsLookingHovered)
{
    int clicks = 0;
    Ref<SceneObject> button = MakeButton(canvas, Box{{0, 0}, {100, 100}}, clicks);
    UiEvents::PointerMoved({50, 50});
    StepFrames(1);
    // The rest of the test means nothing unless the button was highlighted to begin with, so a
    // failure stops it here.
    ASSERT_EQ(button->GetComponent<Button>()->State(), SelectState::Highlighted);
    Ref<SceneObject> cover = Panel("Dimmer", canvas, Box{{0, 0}, {1280, 720}});
    StepFrames(1);
    // The pointer has not moved: what lies under it is worked out again as the frame runs, not
    // only on a move.
    EXPECT_EQ(button->GetComponent<Button>()->State(), SelectState::Normal);
    cover->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(button->GetComponent<Button>()->State(), SelectState::Highlighted);
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

// An element takes the kinds it has subscribers for and leaves others to its parent. Here the area
// hears down, drag and end of drag, and the list around it hears the wheel.
TEST_F(UiTest, PointerEventsReachScreensAndLeaveUnheardKindsToTheParent)
{
    Ref<SceneObject> list = Panel("List", canvas, Box{{0, 0}, {400, 400}});
    auto& scroll = list->AddComponent<PointerEvents>();
    Ref<SceneObject> area = Panel("Area", list, Box{{0, 0}, {200, 200}});
    auto& events = area->AddComponent<PointerEvents>();
    std::vector<std::string> log;
    events.OnDown().Subscribe([&](const PointerEvent&) { log.push_back("down"); });
    events.OnDrag().Subscribe(
        [&](const PointerEvent& e) { log.push_back(fmt::format("drag {}", e.delta.x)); });
    events.OnEndDrag().Subscribe([&](const PointerEvent&) { log.push_back("drop"); });
    scroll.OnScroll().Subscribe([&](const PointerEvent&) { log.push_back("scroll"); });
    UiEvents::PointerMoved({50, 50});
    UiEvents::PointerPressed();
    StepFrames(1);
    UiEvents::PointerMoved({60, 50}); // past the drag threshold: the drag begins
    StepFrames(1);
    UiEvents::PointerMoved({90, 50});
    StepFrames(1);
    UiEvents::PointerReleased();
    UiEvents::WheelTurned({0, 1}); // the area does not listen to the wheel: its parent hears it
    StepFrames(2);
    // The move to 60 only begins the drag and logs nothing. The next one reports its own step, 90
    // - 60 = 30, and not the distance from the press.
    EXPECT_EQ(log, (Names_{"down", "drag 30", "drop", "scroll"}));
}

} // namespace
} // namespace palomir
