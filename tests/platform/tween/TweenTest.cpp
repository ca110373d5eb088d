/*
 * Checks the easing curves as plain functions, then tweens and sequences running on the engine's
 * clock. Each tween test acts on one panel with a rectangle, a fade group and an image, moves time
 * on with AdvanceSeconds(), and looks at the values and callbacks that result. Most tweens are
 * started without keeping the returned handle, so they have to run on their own.
 */
#include "platform/Tween.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

TEST(Ease, NamedCurvesStartAtZeroEndAtOneAndBendAsNamed)
{
    // The expected values follow from the formulas: QuadInOut at 0.25 is 2 * 0.25² = 0.125 and at
    // 0.75 it is 1 - 2 * 0.25² = 0.875, while CubicOut at 0.5 is 1 - 0.5³ = 0.875.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},     {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::QuadInOut, 0.75f, 0.875f}, {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::CubicIn, 0.5f, 0.125f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
    EXPECT_GT(Evaluate(Ease::BackOut, 0.7f), 1.0f) << "overshoots before it settles";
}

class TweenTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        object = SceneObject::Create("Panel", {}, [](SceneObject& o) {
            o.AddComponent<UiRect>();
            o.AddComponent<FadeGroup>();
            o.AddComponent<UiImage>();
        });
    }
    // Needs the object from SetUp(), and the component is looked up again on each call.
    FadeGroup& Group() { return *object->GetComponent<FadeGroup>(); }
    Ref<SceneObject> object;
};

TEST_F(TweenTest, FadeStartsFromWhereItStandsAfterItsDelayAndCompletesOnce)
{
    Group().SetAlpha(0.0f);
    int steps = 0;
    int completions = 0;
    Tween::Fade(Group(), 1.0f, 0.5f).SetDelay(0.5f).OnStep([&] { ++steps; }).OnComplete([&] {
        ++completions;
    });
    Group().SetAlpha(0.2f); // changed before the tween starts: it starts from here
    AdvanceSeconds(0.5);
    EXPECT_EQ(steps, 0);
    AdvanceSeconds(0.25);
    // Halfway through the fade, 0.2 + (1 - 0.2) * 0.5 = 0.6. Had the start been read when the
    // tween was made, the value would be 0.5, outside the tolerance.
    EXPECT_NEAR(Group().Alpha(), 0.6f, 0.03f);
    EXPECT_GT(steps, 0);
    // Runs 0.25 seconds past the end, so a second completion would be noticed.
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(Group()));
}

TEST_F(TweenTest, TweensIgnoreTheTimeScaleUnlessToldOtherwise)
{
    auto& image = *object->GetComponent<UiImage>();
    image.SetFillAmount(0.0f);
    Group().SetAlpha(0.0f);
    Clock::SetTimeScale(0.0f); // an interstitial stops the game
    Tween::Fill(image, 1.0f, 0.5f);
    Tween::Fade(Group(), 1.0f, 0.5f).UseGameTime();
    AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    // The scale belongs to the shared clock and not to the panel, so it is put back before the
    // test ends.
    Clock::SetTimeScale(1.0f);
}

TEST_F(TweenTest, TweensEndSilentlyWithTheirTarget)
{
    int completions = 0;
    Tween t = Tween::Size(*object->GetComponent<UiRect>(), {300, 10}, 1.0f).OnComplete([&] {
        ++completions;
    });
    AdvanceSeconds(0.2);
    // Destroyed a fifth of the way through. The handle outlives its target and must still answer
    // that it isn't running.
    object->Destroy();
    AdvanceSeconds(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, StoppingAllTweensOfATargetLeavesOthersRunning)
{
    Ref<SceneObject> other = SceneObject::Create("Other");
    int completions = 0;
    Tween::MoveLocal(*object, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween::Scale(*object, {2, 2, 2}, 1.0f);
    Tween mover = Tween::Move(*other, {0, 5, 0}, 1.0f);
    AdvanceSeconds(0.5);
    // The result counts the tweens stopped, here the move and the scale. Without asking for
    // completion, the values stay put and OnComplete is not called.
    EXPECT_EQ(Tween::StopAll(*object), 2);
    AdvanceSeconds(1.0);
    EXPECT_EQ(completions, 0);
    // Half of the one second had passed, so x stands halfway to 10.
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 5.0f, 0.2f); // left where it stood
    EXPECT_FLOAT_EQ(other->GetTransform().Position().y, 5.0f);
    EXPECT_FALSE(mover.IsRunning());
    // Stopping with completion jumps to the goal and calls back.
    Tween::MoveLocal(*object, {20, 0, 0}, 1.0f).OnComplete([&] { ++completions; }).Stop(true);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 20.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IntegersStepThroughTheirGetterAndSetter)
{
    int shown = 0;
    std::vector<int> seen;
    // The getter supplies the starting value, 0, and the setter receives each step. Both capture
    // locals, which have to outlive the tween.
    Tween::Int(
        object, [&] { return shown; }, 100, 1.0f,
        [&](int v) {
            shown = v;
            seen.push_back(v);
        });
    AdvanceSeconds(1.1);
    EXPECT_EQ(shown, 100);
    // Repeated values are allowed, as several frames may round to the same integer, but the count
    // must not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 30u);
}

TEST_F(TweenTest, SequencesRunInOrderJoinAndCallBackBetween)
{
    std::vector<std::string> log;
    Sequence sequence(object);
    sequence.Append(
        Tween::MoveLocal(*object, {10, 0, 0}, 0.5f).OnComplete([&] { log.push_back("moved"); }));
    // Join() starts the fade together with the move before it. At 0.25 seconds it ends first, so
    // "faded" is logged ahead of "moved", and it adds nothing to the length.
    sequence.Join(Tween::Fade(Group(), 0.0f, 0.25f).OnComplete([&] { log.push_back("faded"); }));
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([&] { log.push_back("called"); });
    sequence.Append(Tween::Scale(*object, {3, 3, 3}, 0.5f));
    sequence.AsTween().OnComplete([&] { log.push_back("done"); });
    // Move 0.5, interval 0.5 and scale 0.5 add up to 1.5; the callback takes no time and falls at
    // 1.0.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    // Lands inside the interval, after the move and before the callback. The next advance reaches
    // 1.65, past the end.
    AdvanceSeconds(0.75);
    EXPECT_EQ(log, (std::vector<std::string>{"faded", "moved"}));
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f) << "waits for its turn";
    AdvanceSeconds(0.9);
    EXPECT_EQ(log, (std::vector<std::string>{"faded", "moved", "called", "done"}));
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 3.0f);
}

} // namespace
} // namespace palomir
