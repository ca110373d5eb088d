/*
 * Drives a CharacterAnimator on a figure of six named parts and checks the state it picks, the
 * clip it plays, the way it faces and the sound it makes. A test writes to the shared motion or
 * wish struct, advances the clock and then reads the animator, since a change of movement shows at
 * the next step. Chains, blended actions and locked poses are called on the animator directly, and
 * several of their effects are checked with no step in between. Starts and ends of injections
 * gather in one list, in the order they were raised.
 */
#include "actors/animation/CharacterAnimator.h"

#include <gtest/gtest.h>

#include "actors/movement/IMobilityPropertiesProvider.h"
#include "actors/movement/IVelocityProvider.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

/// A character's motion, set by the test.
struct Motion : IVelocityProvider {
    glm::vec3 velocity{0.0f};
    // Grounded by default, so a test that sets only a velocity describes a character moving on the
    // floor.
    bool grounded = true;
    bool swimming = false;
    bool climbing = false;
    float climbingVelocity = 0.0f;
    bool jump = false;
    glm::vec3 Velocity() const override { return velocity; }
    bool IsGrounded() const override { return grounded; }
    bool IsSwimming() const override { return swimming; }
    bool IsClimbing() const override { return climbing; }
    float ClimbingVelocity() const override { return climbingVelocity; }
    bool IsJump() const override { return jump; }
};

// The movement the player asks for, as opposed to the movement that results. The animation test
// changes only the velocity; the other answers are fixed.
struct Wish : IMobilityPropertiesProvider {
    glm::vec3 velocity{0.0f};
    glm::vec3 Velocity() override { return velocity; }
    float JumpForce() override { return 2.0f; }
    float Gravity() override { return -19.0f; }
    bool IsFlyingByAnything() override { return false; }
    bool AllowAutoJump() override { return true; }
};

// A one-shot clip that swings the right arm from 0 to -90 degrees over `length` seconds. The
// length decides when a chain moves on to its next link.
std::shared_ptr<AnimationClip> Once(const char* name, float length)
{
    auto clip = std::make_shared<AnimationClip>(name, length, ClipWrap::Once);
    clip->AddRotation("RightArm", 0.0f, {0, 0, 0});
    clip->AddRotation("RightArm", length, {-90, 0, 0});
    return clip;
}

class Animator : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The figure and its parts exist before the animator is added, and the animator gets its
        // transform and velocity provider inside the same setup call, ahead of the first frame.
        SceneObject::Create("Character", {}, [&](SceneObject& o) {
            body = SceneObject::Create("Figure", Ref<SceneObject>(o));
            for (const char* part :
                 {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
                SceneObject::Create(part, body);
            }
            auto& a = o.AddComponent<CharacterAnimator>();
            a.animateTransform = body;
            a.velocityProvider = &motion;
            animator = Ref<CharacterAnimator>(a);
        });
        // Subscribed before the first frame, so `injected` misses no event: true for each link
        // that starts, false for the end.
        animator->onInjectStateChange.Subscribe(*animator,
                                                [this](bool on) { injected.push_back(on); });
        StepFrames(1);
    }
    void Step(double seconds = 0.02) { AdvanceSeconds(seconds); }
    CharacterAnimator& A() { return *animator; }

    Motion motion;
    Wish wish;
    Ref<SceneObject> body;
    Ref<CharacterAnimator> animator;
    std::vector<bool> injected;
};

TEST_F(Animator, ChoosesTheStateFromTheMovement)
{
    struct Case {
        const char* what;
        glm::vec3 velocity;
        bool swimming;
        bool climbing;
        float climbingVelocity;
        bool jump;
        AnimationType state;
    };
    // The cases run in turn on one animator, so each also tests the change from the state before
    // it. The third has a speed of √(5.1² + 0.1²), about 5.101, and must already be a run, while 3
    // is still a walk.
    const Case cases[] = {
        {"walking at 3", {3, 0, 0}, false, false, 0, false, AnimationType::Walk},
        {"sprinting at 6", {0, 0, 6}, false, false, 0, false, AnimationType::Run},
        {"just above the run line", {5.1f, 0, 0.1f}, false, false, 0, false, AnimationType::Run},
        {"standing", {0, 0, 0}, false, false, 0, false, AnimationType::Idle},
        {"swimming", {1, 0, 0}, true, false, 0, false, AnimationType::Swim},
        {"floating", {0, 0, 0}, true, false, 0, false, AnimationType::SwimIdle},
        {"swimming beats climbing", {0, 0, 0}, true, true, 1, false, AnimationType::SwimIdle},
        {"climbing up", {0, 0, 0}, false, true, 2, false, AnimationType::Climb},
        {"climbing down", {0, 0, 0}, false, true, -2, false, AnimationType::ClimbReverse},
        {"on a ladder", {0, 0, 0}, false, true, 0, false, AnimationType::ClimbIdle},
        {"jumping", {3, 0, 0}, false, false, 0, true, AnimationType::Jump},
    };
    for (const Case& c : cases) {
        // Every field the table names is written for each case, so nothing carries over from the
        // one before; `grounded` stays true throughout, even for the jump.
        motion.velocity = c.velocity;
        motion.swimming = c.swimming;
        motion.climbing = c.climbing;
        motion.climbingVelocity = c.climbingVelocity;
        motion.jump = c.jump;
        Step();
        EXPECT_EQ(A().CurrentState(), c.state) << c.what;
    }
}

TEST_F(Animator, StandingAfterWalkingIdlesInTheSameStep)
{
    motion.velocity = {3, 0, 0};
    Step(0.5);
    ASSERT_EQ(A().CurrentState(), AnimationType::Walk);
    motion.velocity = {0, 0, 0};
    // One step of 0.02 s has to be enough: both the state and the clip being played must already
    // be Idle, with no frame left over in Walk.
    Step();
    EXPECT_EQ(A().CurrentState(), AnimationType::Idle);
    EXPECT_EQ(A().PlayingTransition().clip->Name(), "Idle");
}

TEST_F(Animator, ThePlayersWishDrivesItSoAWallStillWalks)
{
    // Once this provider is set, its velocity counts instead of the velocity provider's, whose
    // zero alone would give Idle.
    A().mobilityPropertiesProvider = &wish;
    wish.velocity = {3, 0, 0};
    motion.velocity = {0, 0, 0}; // pressed against a wall
    Step(0.2);
    EXPECT_EQ(A().CurrentState(), AnimationType::Walk);
}

TEST_F(Animator, AnAboutTurnGoesThroughTheRightSide)
{
    motion.velocity = {0, 0, 3};
    Step(1.0);
    ASSERT_NEAR(body->GetTransform().Forward().z, 1.0f, 0.01f);
    motion.velocity = {0, 0, -3};
    Step();
    const glm::vec3 forward = body->GetTransform().Forward();
    // Halfway through a turn from +z to -z by the right, x is positive. A straight flip would
    // leave x near 0 and a turn by the left would make it negative; 0.2 means at least about 11.5
    // degrees off the z axis.
    EXPECT_GT(forward.x, 0.2f) << "turned toward its right, not flipped";
    Step(1.0);
    EXPECT_NEAR(body->GetTransform().Forward().z, -1.0f, 0.01f);
}

TEST_F(Animator, AWholeBodyChainPlaysInTurnThenHandsBack)
{
    const auto a = Once("A", 0.2f);
    const auto b = Once("B", 0.2f);
    A().Inject({{a, 0.0f, 1.0f}, {b, 0.0f, 1.0f}});
    EXPECT_EQ(injected, std::vector<bool>{true});
    EXPECT_EQ(A().CurrentState(), AnimationType::None);
    // At 0.3 s clip A (0.2 s) is over and B, which ends at 0.4 s, is still running. The next 0.3 s
    // goes past the end of both.
    Step(0.3);
    EXPECT_EQ(A().PlayingTransition().clip, b) << "B follows A";
    Step(0.3);
    EXPECT_EQ(injected, (std::vector<bool>{true, true, false})) << "each link starts, one end";
    EXPECT_EQ(A().CurrentState(), AnimationType::Idle) << "the state machine takes over";
}

TEST_F(Animator, AChainEndingInAnEmptyEntryHoldsItsPose)
{
    const auto a = Once("A", 0.2f);
    // The clip is over after 0.2 s, yet 2 s later the injection still counts as running, because
    // the empty last entry gives the chain nothing to finish on. Only StopInject raises the
    // closing false, and it does so without a step.
    A().Inject({{a, 0.0f, 1.0f}, {}});
    Step(2.0);
    EXPECT_TRUE(A().IsInjecting());
    EXPECT_EQ(injected, std::vector<bool>{true});
    A().Inject({{a, 0.0f, 1.0f}});
    EXPECT_EQ(injected, std::vector<bool>{true}) << "the same one-shot again changes nothing";
    A().StopInject();
    EXPECT_EQ(injected, (std::vector<bool>{true, false}));
}

TEST_F(Animator, BreakingWhileWalkingMovesOnlyTheUpperBody)
{
    motion.velocity = {3, 0, 0};
    Step(0.2);
    // Unlike an injected chain, which sets the state to None, a blended action leaves the walking
    // state in place.
    A().PlayAction("break");
    Step(1.0);
    EXPECT_TRUE(A().IsBlending()) << "the break chops until stopped";
    EXPECT_EQ(A().CurrentState(), AnimationType::Walk);
    A().StopBlendingInject();
    EXPECT_FALSE(A().IsBlending());
    EXPECT_EQ(A().CurrentState(), AnimationType::Walk) << "re-chosen at once";
}

TEST_F(Animator, ALockedPoseFreezesTheStateMachine)
{
    A().LockAnimation(Once("driving", 0.1f));
    motion.velocity = {6, 0, 0};
    Step(0.5);
    EXPECT_TRUE(A().IsLockingAnimation());
    EXPECT_EQ(A().PlayingTransition().clip, nullptr);
    A().UnlockAnimation();
    // Unlocking does not look at the movement: the state is Idle although the velocity is already
    // 6, and Run comes with the next step.
    EXPECT_EQ(A().CurrentState(), AnimationType::Idle);
    Step();
    EXPECT_EQ(A().CurrentState(), AnimationType::Run);
}

TEST_F(Animator, FootstepsSoundOnTheGroundForTheirStateOnly)
{
    // Has to come before the next line, which dereferences the animator's audio source.
    A().AddSoundSource();
    AudioSource& source = *A().audioSource;
    motion.velocity = {2.0f, 0.0f, 0.0f}; // walking
    Step();
    ASSERT_EQ(A().CurrentState(), AnimationType::Walk);
    EXPECT_EQ(source.Clip(), CharacterAnimationSet::Default()->audio.at(AnimationType::Walk));
    EXPECT_TRUE(source.IsPlaying());
    // The volume is read one frame after the clip has started, and again one frame after each
    // change of `grounded` that is checked.
    StepFrames(1);
    EXPECT_EQ(source.Volume(), 1.0f);

    motion.grounded = false;
    StepFrames(1);
    EXPECT_EQ(source.Volume(), 0.0f) << "silent in the air";
    motion.grounded = true;
    motion.velocity = {6.0f, 0.0f, 0.0f};
    Step();
    ASSERT_EQ(A().CurrentState(), AnimationType::Run);
    EXPECT_EQ(source.Clip(), CharacterAnimationSet::Default()->audio.at(AnimationType::Run));

    motion.velocity = {};
    Step();
    ASSERT_EQ(A().CurrentState(), AnimationType::Idle);
    // Standing stops the source altogether, whereas being in the air only turns its volume to 0.
    EXPECT_FALSE(source.IsPlaying()) << "standing has no sound";
}

} // namespace
} // namespace palomir
