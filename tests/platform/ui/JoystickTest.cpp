/*
 * Drives a touch joystick through injected input and checks its value and when its base shows. The
 * fixture puts the stick on a 400 by 400 zone, and each helper injects one touch event and then
 * steps a frame, so a test reads the stick after that frame has handled the event. Press, DragTo
 * and Release have to come in that order to make up one touch.
 */
#include "platform/ui/Joystick.h"

#include "platform/Input.h"
#include "tests/platform/ui/UiTestScene.h"

namespace palomir {
namespace {

constexpr float RADIUS = 50.0f;

class JoystickTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Ref<SceneObject> zone = Panel("Zone", canvas, {{0, 0}, {400, 400}});
        base = Element("Base", zone, {{0, 0}, {160, 160}});
        Ref<SceneObject> knob = Element("Knob", base, {{0, 0}, {60, 60}});
        auto& j = zone->AddComponent<Joystick>();
        j.Setup(base, Ref<UiRect>(RectOf(knob)), RADIUS);
        stick = Ref<Joystick>(j);
        StepFrames(1);
    }
    // Press, DragTo and Release share this id, so that their events belong to the same finger.
    static constexpr int64_t FINGER = 3;

    void Press(glm::vec2 at)
    {
        Input::Inject(InputEvent::TouchDown(FINGER, at));
        StepFrames(1);
    }
    void DragTo(glm::vec2 to)
    {
        Input::Inject(InputEvent::TouchMove(FINGER, to));
        StepFrames(1);
    }
    void Release(glm::vec2 at)
    {
        Input::Inject(InputEvent::TouchUp(FINGER, at));
        StepFrames(1);
    }
    Ref<SceneObject> base;
    Ref<Joystick> stick;
};

TEST_F(JoystickTest, TheBaseShowsOnlyWhileAFingerHoldsItNotTheMouse)
{
    EXPECT_FALSE(base->ActiveSelf());
    Press({200, 200});
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_TRUE(stick->IsHeld());
    Release({200, 200});
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_EQ(stick->Value(), glm::vec2(0.0f));

    // The mouse's presses belong to the world, where they tap and break blocks.
    Input::Inject(InputEvent::MouseMove({200, 200}));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, {200, 200}));
    StepFrames(1);
    // With the button held, a move of 40 would read as 40 / 50 = 0.8 if the mouse could steer.
    Input::Inject(InputEvent::MouseMove({240, 200}));
    StepFrames(1);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_EQ(stick->Value(), glm::vec2(0.0f));
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, {240, 200}));
    StepFrames(1);
}

TEST_F(JoystickTest, TheValueFollowsTheDragAndStopsAtTheRadius)
{
    Press({200, 200});
    DragTo({225, 200});
    // 25 to the right of the press, over a radius of 50, gives 0.5.
    EXPECT_NEAR(stick->Value().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Value().y, 0.0f, 1e-4f);
    DragTo({200, 0}); // far beyond the radius, straight down
    // 200 down is four times the radius: the length is cut to 1 and the direction kept.
    EXPECT_NEAR(stick->Value().x, 0.0f, 1e-4f);
    EXPECT_NEAR(stick->Value().y, -1.0f, 1e-4f);
    // Leaving the zone keeps the stick: the finger that pressed it still steers.
    DragTo({700, 200});
    EXPECT_NEAR(stick->Value().x, 1.0f, 1e-4f);
    Release({700, 200});
    EXPECT_EQ(stick->Value(), glm::vec2(0.0f));
}

} // namespace
} // namespace palomir
