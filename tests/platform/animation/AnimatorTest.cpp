/*
 * Builds a small controller of three states and checks how Animator turns parameters into state
 * changes, fades and clip choice. The states' clips hold the Leg part at different x values, 1 for
 * Idle, 2 for Walk and 3 for Jump, so the leg's position tells which state is playing and how far
 * a fade has got. Tests set parameters first and then step time, because the changes are looked
 * for after a step.
 */
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace palomir {
namespace {

constexpr float EPS = 1e-3f;

/// A clip that holds the leg at `x` for `seconds`.
std::shared_ptr<AnimationClip> Hold(const char* name, float x, float seconds = 1.0f,
                                    ClipWrap wrap = ClipWrap::Loop)
{
    auto clip = std::make_shared<AnimationClip>(name, seconds, wrap);
    // One key is enough: its value holds over the whole clip, so an x between two states' values
    // can come only from a fade.
    clip->AddPosition("Leg", 0.0f, {x, 0.0f, 0.0f});
    return clip;
}

/// Idle and Walk by speed, Jump from anywhere on a trigger, back to Idle once the jump is over.
std::shared_ptr<AnimatorController> Controller()
{
    auto c = std::make_shared<AnimatorController>();
    // Name, type and starting value; Pace starts at 1 so that Walk runs at its plain speed until a
    // test changes it.
    c->parameters = {{"Speed", AnimatorParameterType::Float, 0.0f},
                     {"Jump", AnimatorParameterType::Trigger, 0.0f},
                     {"Pace", AnimatorParameterType::Float, 1.0f}};
    AnimatorLayer base;
    base.states = {{"Idle", Hold("Idle", 1.0f)},
                   {"Walk", Hold("Walk", 2.0f), 1.0f, "Pace"},
                   {"Jump", Hold("Jump", 3.0f, 0.5f, ClipWrap::Once)}};
    // Greater and Less share the limit 0.1, so no speed satisfies both and the pair cannot bounce.
    // A transition without a `from` applies in any state. The exit time counts clip lengths: 1.0
    // on the 0.5 s jump means after 0.5 s.
    base.transitions = {
        {.from = "Idle",
         .to = "Walk",
         .conditions = {{"Speed", ConditionMode::Greater, 0.1f}},
         .fadeSeconds = 0.2f},
        {.from = "Walk", .to = "Idle", .conditions = {{"Speed", ConditionMode::Less, 0.1f}}},
        {.to = "Jump", .conditions = {{"Jump", ConditionMode::If}}, .fadeSeconds = 0.0f},
        {.from = "Jump", .to = "Idle", .exitTime = 1.0f, .fadeSeconds = 0.0f},
    };
    c->layers.push_back(base);
    return c;
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        figure = SceneObject::Create("Figure");
        SceneObject::Create("Leg", figure);
        animator = &figure->AddComponent<Animator>();
        animator->SetController(Controller());
    }
    float Leg() { return figure->FindChild("Leg")->GetTransform().LocalPosition().x; }

    Ref<SceneObject> figure;
    // The component belongs to `figure`, so this pointer is good only while that object lives.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersMoveTheStateMachineWithCrossFades)
{
    StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(Leg(), 1.0f, EPS);

    animator->SetFloat("Speed", 3.0f);
    // One frame starts the fade, and the current state is already the target while the leg is
    // still between 1 and 2.
    StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_GT(Leg(), 1.0f);
    EXPECT_LT(Leg(), 2.0f) << "part way through the fade";
    // Longer than the 0.2 s fade, so the blend must be finished.
    AdvanceSeconds(0.3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(Leg(), 2.0f, EPS);

    animator->SetFloat("Speed", 0.0f);
    AdvanceSeconds(0.3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndAnExitTimeReturnsWhenTheClipIsDone)
{
    StepFrames(1);
    animator->SetTrigger("Jump");
    StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump")) << "the transition used the trigger up";
    // The jump's fade is 0 s, so the full pose shows on the frame of the change.
    EXPECT_NEAR(Leg(), 3.0f, EPS);
    AdvanceSeconds(0.3);
    EXPECT_EQ(animator->CurrentStateName(), "Jump") << "a jump of 0.5 s is not over";
    // About 0.6 s in total, past the end of the 0.5 s clip.
    AdvanceSeconds(0.3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ASpeedParameterScalesTheStatesClip)
{
    animator->SetFloat("Speed", 1.0f);
    animator->SetFloat("Pace", 2.0f);
    AdvanceSeconds(1.0);
    // Walk's clip lasts 1 s, so one second at pace 2 gives about 2.0: the value counts laps and
    // does not wrap at 1.
    EXPECT_NEAR(animator->NormalizedTime(), 2.0f, 0.1f) << "two laps a second";
}

TEST_F(AnimatorTest, OverridesSwapClipsByNameForOneAnimator)
{
    Ref<SceneObject> other = SceneObject::Create("Other");
    SceneObject::Create("Leg", other);
    Animator& plain = other->AddComponent<Animator>();
    // Both animators share one controller object, so an override written into it would also move
    // the other leg to 7.
    plain.SetController(animator->Controller());

    animator->SetOverrides({{"Idle", Hold("MountedIdle", 7.0f)}});
    StepFrames(2);
    EXPECT_NEAR(Leg(), 7.0f, EPS);
    EXPECT_NEAR(other->FindChild("Leg")->GetTransform().LocalPosition().x, 1.0f, EPS);
}

TEST_F(AnimatorTest, UnknownNamesAreAnsweredWithoutThrowing)
{
    EXPECT_TRUE(animator->HasParameter("Speed"));
    EXPECT_FALSE(animator->HasParameter("Attack"));
    animator->SetBool("Attack", true); // a warning, once
    animator->SetBool("Attack", true);
    animator->Play("Fly");
    // Setting an unknown parameter must not create it.
    EXPECT_FALSE(animator->GetBool("Attack"));
    StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

} // namespace
} // namespace palomir
