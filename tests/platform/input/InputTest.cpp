/*
 * Feeds made-up window and device events into Input and checks what game code sees once a frame
 * has processed them. Inject only queues an event; StepFrames applies the queue, so each check
 * follows a step. One-frame answers such as GetKeyDown are valid for the frame just run and are
 * gone after the next. The later tests follow focus and close events through Input to Engine and
 * to components, and check the order in which each hears of them.
 */
#include "platform/Input.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Window.h"
#include "tests/support/EngineFixture.h"

#include <vector>

namespace palomir {
namespace {

class InputTest : public EngineFixture {
protected:
    // Runs exactly one frame, so a check made right after it still sees the key going down.
    void Press(Key key)
    {
        Input::Inject(InputEvent::KeyDown(key));
        StepFrames(1);
    }
    void Release(Key key)
    {
        Input::Inject(InputEvent::KeyUp(key));
        StepFrames(1);
    }
};

TEST_F(InputTest, AxesFollowWasdAndArrowsAndFallToZeroAtOnce)
{
    // The held keys go down together before a single frame. Opposite keys cancel to 0, and two
    // keys for the same direction still give 1, not 2.
    struct Case {
        std::vector<Key> held;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{Key::D}, 1.0f, 0.0f},
        {{Key::Left}, -1.0f, 0.0f},
        {{Key::W}, 0.0f, 1.0f},
        {{Key::Down}, 0.0f, -1.0f},
        {{Key::A, Key::D}, 0.0f, 0.0f},
        {{Key::D, Key::Right}, 1.0f, 0.0f},
        {{Key::A, Key::W}, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        for (Key key : c.held) {
            Input::Inject(InputEvent::KeyDown(key));
        }
        StepFrames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Releasing the keys leaves nothing held for the next case, and the zeros below show that
        // an axis drops within one frame instead of easing out.
        for (Key key : c.held) {
            Input::Inject(InputEvent::KeyUp(key));
        }
        StepFrames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(InputTest, AnUnknownAxisOrButtonAnswersNothingAndWarnsOnce)
{
    // Space is the key behind "Jump". Holding it shows that an unknown button name does not pick
    // up a button that happens to be down.
    Input::Inject(InputEvent::KeyDown(Key::Space));
    StepFrames(1);
    const int before = Log::WarningCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Leap"));
    }
    // Six queries give two warnings: one for the axis name and one for the button name, however
    // often each is asked.
    EXPECT_EQ(Log::WarningCount(), before + 2);
}

TEST_F(InputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame)
{
    Press(Key::Space);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Release(Key::Space);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, APressReleasedInTheSameFrameIsStillSeenHeldForAFrame)
{
    // The four events take three frames. Frame 1 applies the press of E; its release would hide
    // that press, so it waits, and everything queued behind it waits as well. Frame 2 releases E
    // and presses the mouse button, and frame 3 releases the button.
    Input::Inject(InputEvent::KeyDown(Key::E));
    Input::Inject(InputEvent::KeyUp(Key::E));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, {10, 20}));
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, {10, 20}));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_TRUE(Input::GetKey(Key::E));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left)) << "later events keep their order";
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::E));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
}

TEST_F(InputTest, AFocusedTextFieldAndConsumedKeysSilenceGameQueriesOnly)
{
    // A focused text field silences GetKey, GetKeyDown and GetAxis, while IsHeld, KeyPresses and
    // TypedText still report the same press, so the field itself can work from them.
    Input::SetTextFieldFocused(true);
    Input::Inject(InputEvent::KeyDown(Key::W));
    Input::Inject(InputEvent::Text("wé"));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::IsHeld(Key::W));
    ASSERT_EQ(Input::KeyPresses().size(), 1u);
    EXPECT_EQ(Input::KeyPresses()[0].key, Key::W);
    EXPECT_EQ(Input::TypedText(), "wé");

    Input::SetTextFieldFocused(false);
    // The key never went up, so the game sees it again as soon as the field loses focus, without
    // another frame.
    EXPECT_TRUE(Input::GetKey(Key::W));
    Input::ConsumeKey(Key::W);
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::IsHeld(Key::W));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKey(Key::W)) << "consumption lasts one frame";
}

TEST_F(InputTest, RepeatsReachTextEditingButNotKeyDown)
{
    Input::Inject(InputEvent::KeyDown(Key::Backspace));
    StepFrames(1);
    // The repeat also carries the control modifier, to show that KeyPresses takes the modifiers
    // from each event.
    InputEvent repeat = InputEvent::KeyDown(Key::Backspace, {.control = true});
    repeat.repeat = true;
    Input::Inject(repeat);
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Backspace));
    ASSERT_EQ(Input::KeyPresses().size(), 1u);
    EXPECT_TRUE(Input::KeyPresses()[0].repeat);
    EXPECT_TRUE(Input::KeyPresses()[0].modifiers.control);
}

TEST_F(InputTest, TheMouseIsNoTouchAndFingersMoveNoMouse)
{
    Input::Inject(InputEvent::MouseMove({100, 50}));
    Input::Inject(InputEvent::MouseDown(MouseButton::Right, {100, 50}));
    Input::Inject(InputEvent::Wheel({0, 1}));
    Input::Inject(InputEvent::Wheel({0, 2}));
    StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    // Wheel steps within one frame add up, 1 + 2 = 3, and the next frame starts again from zero.
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 3));

    // The finger lands far from the mouse, so a mouse position taken from touches would differ
    // from (100, 50).
    Input::Inject(InputEvent::TouchDown(7, {300, 400}));
    StepFrames(1);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 50));
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);

    Input::Inject(InputEvent::TouchMove(7, {310, 390}));
    StepFrames(1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    // The delta is the way moved since the last frame: 310 - 300 = 10 and 390 - 400 = -10.
    EXPECT_EQ(Input::Touches()[0].delta, glm::vec2(10, -10));
    StepFrames(1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
    Input::Inject(InputEvent::TouchUp(7, {310, 390}));
    StepFrames(1);
    // A lifted finger stays listed for one frame with the phase Ended, so that code polling once a
    // frame can see it go.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Records each focus change and, at the moment focus is lost, whether Input still reports A as
// held.
class FocusWatcher : public Component {
public:
    // Belongs to the test, which has to set it before the first focus change, since OnFocus uses
    // it without a check.
    std::vector<bool>* heardFocus = nullptr;
    // Starts as true, so the test fails if OnFocus is never called with false.
    bool keyHeldWhenFocusLost = true;

protected:
    void OnFocus(bool focused) override
    {
        heardFocus->push_back(focused);
        if (!focused) {
            keyHeldWhenFocusLost = Input::GetKey(Key::A);
        }
    }
};

TEST_F(InputTest, LosingFocusReleasesEveryKeyButtonAndFingerBeforeAnyoneHearsIt)
{
    std::vector<bool> heard;
    FocusWatcher* watcher = nullptr;
    SceneObject::Create("watcher", {}, [&](SceneObject& o) {
        watcher = &o.AddComponent<FocusWatcher>();
        watcher->heardFocus = &heard;
    });
    Input::Inject(InputEvent::KeyDown(Key::A));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, {5, 5}));
    Input::Inject(InputEvent::TouchDown(1, {5, 5}));
    StepFrames(2);

    Input::Inject({.type = InputEvent::Type::FocusLost});
    StepFrames(1);
    EXPECT_FALSE(Engine::HasFocus());
    EXPECT_FALSE(watcher->keyHeldWhenFocusLost);
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    ASSERT_EQ(Input::TouchCount(), 1);
    // A finger taken away by the loss of focus ends as Canceled, not Ended, so it cannot be
    // mistaken for a completed tap.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);

    Input::Inject({.type = InputEvent::Type::FocusGained});
    StepFrames(1);
    EXPECT_TRUE(Engine::HasFocus());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, ClosingTheWindowLosesFocusThenQuits)
{
    std::vector<std::string> order;
    Engine::OnFocusChanged().Subscribe(
        [&](bool focused) { order.push_back(focused ? "focus" : "blur"); });
    Engine::OnQuit().Subscribe([&] { order.push_back("quit"); });
    Input::Inject(InputEvent::KeyDown(Key::D));
    StepFrames(1);
    Input::Inject({.type = InputEvent::Type::Close});
    StepFrames(1);
    // Step returns false once the engine has quit. The order recorded below shows that the loss of
    // focus was announced before that.
    EXPECT_FALSE(Engine::Step());
    EXPECT_EQ(order, (std::vector<std::string>{"blur", "quit"}));
    EXPECT_FALSE(Input::GetKey(Key::D));
    // The subscribers refer to the local vector, and the events outlive this test, so they are
    // cleared before the vector goes away.
    Engine::OnFocusChanged().Clear();
    Engine::OnQuit().Clear();
}

TEST_F(InputTest, WithoutAWindowTheSizeStillAnswersAndResizes)
{
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_EQ(Window::Size(), glm::ivec2(1280, 720));
    std::vector<glm::ivec2> heard;
    const auto sub = Window::OnResized().Subscribe([&](glm::ivec2 size) { heard.push_back(size); });
    Window::SetSize({1024, 768});
    // Setting the same size again changes nothing and raises no event, hence the single entry in
    // the list.
    Window::SetSize({1024, 768});
    EXPECT_EQ(Window::DrawableSize(), glm::ivec2(1024, 768));
    EXPECT_EQ(heard, (std::vector<glm::ivec2>{{1024, 768}}));
    Window::OnResized().Unsubscribe(sub);
}

} // namespace
} // namespace palomir
