/*
 * Checks clip sampling and layered playback by moving named parts of a small figure and reading
 * their transforms. The first two tests use AnimationClip alone; the others play clips on the
 * ClipPlayer made in SetUp and step time, either by exact seconds with Advance or through the
 * engine's own frames. Clip values are relative to a part's rest pose, so the Leg, resting at the
 * origin, shows them directly. Play returns the clip's state, through which tests read weight and
 * end, or change time and speed.
 */
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr float EPS = 1e-4f;

// The x expected at time `at` on a curve that runs from 0 at 0 s to 2 at 1 s.
struct SampleCase {
    KeyInterpolation interpolation;
    float at;
    float expected;
};

TEST(AnimationClip, KeysInterpolateAsNamedAndClampOutsideTheirRange)
{
    // At 0.25 s linear gives 2 * 0.25 = 0.5, while step keeps the earlier key's 0. Smooth follows
    // 3t² - 2t³, which is 0.15625 at 0.25 and doubles to 0.3125. Times -1 and 5 lie outside the
    // keys and take the nearest one.
    const SampleCase cases[] = {
        {KeyInterpolation::Linear, 0.25f, 0.5f}, {KeyInterpolation::Step, 0.25f, 0.0f},
        {KeyInterpolation::Step, 1.0f, 2.0f},    {KeyInterpolation::Smooth, 0.25f, 0.3125f},
        {KeyInterpolation::Linear, -1.0f, 0.0f}, {KeyInterpolation::Linear, 5.0f, 2.0f},
        {KeyInterpolation::Smooth, 0.5f, 1.0f},
    };
    for (const SampleCase& c : cases) {
        PartCurve curve{.part = "Arm",
                        .position = {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {2.0f, 0.0f, 0.0f}}},
                        .interpolation = c.interpolation};
        EXPECT_NEAR(AnimationClip::SamplePosition(curve, c.at).x, c.expected, EPS)
            << static_cast<int>(c.interpolation) << " at " << c.at;
        EXPECT_EQ(AnimationClip::SampleScale(curve, c.at), glm::vec3(1.0f)) << "no scale keys";
    }
}

TEST(AnimationClip, GrowsToReachItsLastKeyAndEvent)
{
    AnimationClip clip("Wave", 0.5f);
    clip.AddRotation("Arm", 0.8f, {10.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(clip.Length(), 0.8f);
    clip.AddEvent({.time = 1.2f, .name = "Done"});
    EXPECT_FLOAT_EQ(clip.Length(), 1.2f);
    // Shortening cannot cut off the event at 1.2 s, so the length stays where it was.
    clip.SetLength(0.1f);
    EXPECT_FLOAT_EQ(clip.Length(), 1.2f);
}

/// A figure: a body with an arm under it, and a leg beside the body.
class ClipPlayerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        figure = SceneObject::Create("Figure");
        auto body = SceneObject::Create("Body", figure);
        auto arm = SceneObject::Create("Arm", body);
        // The arm rests raised and turned, so a clip that replaced the rest pose instead of adding
        // to it would be noticed.
        arm->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        arm->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Y));
        SceneObject::Create("Leg", figure);
        player = &figure->AddComponent<ClipPlayer>();
    }

    // The search goes below direct children: Arm hangs under Body and is still found. The result
    // is used unchecked, so the name must exist in the figure.
    Transform& Part(const char* name) { return figure->FindChild(name)->GetTransform(); }

    /// A clip that moves `part` along x from `from` to `to` over one second.
    static std::shared_ptr<AnimationClip> Slide(const char* part, float from, float to,
                                                ClipWrap wrap = ClipWrap::Once)
    {
        // Two slides of one part get the same name, so tests tell them apart by the clip object or
        // its state, not by name.
        auto clip = std::make_shared<AnimationClip>(std::string("Slide") + part, 1.0f, wrap);
        clip->AddPosition(part, 0.0f, {from, 0.0f, 0.0f});
        clip->AddPosition(part, 1.0f, {to, 0.0f, 0.0f});
        return clip;
    }

    static constexpr glm::vec3 X{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 Y{0.0f, 1.0f, 0.0f};
    Ref<SceneObject> figure;
    // Belongs to `figure` and goes with it.
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, ValuesAreRelativeToTheRestPoseAndTheEngineStepsThem)
{
    auto clip = std::make_shared<AnimationClip>("Raise", 1.0f);
    clip->AddRotation("Arm", 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddRotation("Arm", 1.0f, {90.0f, 0.0f, 0.0f});
    // The only position key is at 1 s, so at 0.5 s its value already applies in full: 1.0 at rest
    // plus 0.5 gives 1.5.
    clip->AddPosition("Arm", 1.0f, {0.0f, 0.5f, 0.0f});
    player->Play(clip);
    // Nothing calls Advance here; the engine's frames must move the player.
    AdvanceSeconds(0.5);

    // Halfway: 45 degrees about x after the rest turn of 90 about y; moved up from the rest.
    const glm::quat expected =
        glm::angleAxis(glm::radians(90.0f), Y) * glm::angleAxis(glm::radians(45.0f), X);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(Part("Arm").LocalRotation(), expected)), 1.0f, EPS);
    EXPECT_NEAR(Part("Arm").LocalPosition().y, 1.5f, EPS) << "a single key holds its value";
}

TEST_F(ClipPlayerTest, CrossFadeBlendsByWeightThenStopsTheOldClip)
{
    auto left = Slide("Leg", 1.0f, 1.0f);
    auto right = Slide("Leg", 3.0f, 3.0f);
    ClipState& from = player->Play(left);
    player->Advance(0.1f);
    ClipState& to = player->Play(right, 1.0f);
    // A quarter of the 1 s fade: 0.75 * 1 + 0.25 * 3 = 1.5.
    player->Advance(0.25f);
    EXPECT_NEAR(to.Weight(), 0.25f, EPS);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 0.75f * 1.0f + 0.25f * 3.0f, EPS);
    // Brings the fade to exactly 1 s, where the old clip must stop and the new one be current.
    player->Advance(0.75f);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 3.0f, EPS);
    EXPECT_FALSE(from.IsPlaying());
    EXPECT_EQ(player->Layer(0).Current(), &to);
}

TEST_F(ClipPlayerTest, AnUpperLayerMovesOnlyTheMaskedPartsByItsWeight)
{
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, ClipWrap::Loop);
    walk->AddPosition("Arm", 0.0f, {1.0f, 0.0f, 0.0f});
    walk->AddPosition("Leg", 0.0f, {1.0f, 0.0f, 0.0f});
    auto wave = std::make_shared<AnimationClip>("Wave", 1.0f);
    wave->AddPosition("Arm", 0.0f, {5.0f, 0.0f, 0.0f});
    wave->AddPosition("Leg", 0.0f, {5.0f, 0.0f, 0.0f});

    player->Play(walk);
    // Layer 1 lies over layer 0, on which Play without a layer puts the walk.
    ClipLayer& upper = player->Layer(1);
    upper.SetMask(BodyMask{{"Body"}}); // the arm hangs under the body
    upper.Play(wave);
    player->Advance(0.1f);
    EXPECT_NEAR(Part("Arm").LocalPosition().x, 5.0f, EPS);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 1.0f, EPS);

    upper.FadeWeight(0.0f, 0.2f);
    // Half of the 0.2 s fade leaves weight 0.5: 0.5 * 1 + 0.5 * 5 = 3. At weight 0 the walk's 1
    // shows again.
    player->Advance(0.1f);
    EXPECT_NEAR(Part("Arm").LocalPosition().x, 3.0f, EPS) << "half the layer's weight";
    player->Advance(0.1f);
    EXPECT_NEAR(Part("Arm").LocalPosition().x, 1.0f, EPS);
}

TEST_F(ClipPlayerTest, StoppedPartsReturnToRestAndUnnamedPartsAreNeverTouched)
{
    // Moved by hand and named by no clip, so the player must leave it at 7 even while it returns
    // the leg to rest.
    Part("Body").SetLocalPosition({0.0f, 7.0f, 0.0f});
    player->Play(Slide("Leg", 2.0f, 2.0f));
    player->Advance(0.1f);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 2.0f, EPS);
    player->Stop(0.2f);
    player->Advance(0.1f);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 1.0f, EPS) << "half faded toward rest";
    player->Advance(0.1f);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 0.0f, EPS);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Part("Body").LocalPosition().y, 7.0f);
}

TEST_F(ClipPlayerTest, LoopingClipsReportEveryLapsEventsInOrder)
{
    auto clip = Slide("Leg", 0.0f, 1.0f, ClipWrap::Loop);
    clip->AddEvent({.time = 0.25f, .name = "LeftFoot"});
    clip->AddEvent({.time = 0.75f, .name = "RightFoot"});
    std::vector<std::string> heard;
    player->OnClipEvent().Subscribe([&](const ClipEvent& e) { heard.push_back(e.name); });
    player->Play(clip);
    // 25 steps of 0.1 s make 2.5 s, which pass the events at 0.25, 0.75, 1.25, 1.75 and 2.25 s.
    for (int i = 0; i < 25; ++i) {
        player->Advance(0.1f);
    }
    const std::vector<std::string> expected = {"LeftFoot", "RightFoot", "LeftFoot", "RightFoot",
                                               "LeftFoot"};
    EXPECT_EQ(heard, expected);
    // The tolerance is wider than EPS because 25 float additions of 0.1 gather rounding error.
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 0.5f, 1e-3f) << "two and a half laps";

    heard.clear();
    // From 2.5 s to 4.5 s the clip passes 2.75, 3.25, 3.75 and 4.25 s, hence four events.
    player->Advance(2.0f); // a long frame still reports each lap
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(ClipPlayerTest, AClipThatPlaysOnceHoldsItsLastFrameAndEndsOnce)
{
    auto clip = Slide("Leg", 0.0f, 4.0f);
    clip->AddEvent({.time = 1.0f, .name = "Last"});
    int ends = 0;
    int lastEvents = 0;
    player->OnClipEvent().Subscribe([&](const ClipEvent&) { ++lastEvents; });
    ClipState& state = player->Play(clip);
    state.OnEnd().Subscribe([&] { ++ends; });
    // Runs to about 3 s on a 1 s clip; the steps after the end must raise neither the end nor the
    // event again.
    for (int i = 0; i < 30; ++i) {
        player->Advance(0.1f);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastEvents, 1) << "an event on the last frame is reported";
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 4.0f, EPS);
    EXPECT_TRUE(state.HasEnded());

    // Moving the time back makes the end reachable again without another Play.
    state.SetTime(0.0f);
    player->Advance(1.5f);
    EXPECT_EQ(ends, 2) << "played again after its time was set back";
}

TEST_F(ClipPlayerTest, AnEndListenerStartsTheNextClipWithNoGap)
{
    auto first = Slide("Leg", 0.0f, 1.0f);
    auto second = Slide("Leg", 9.0f, 9.0f);
    // The listener calls Play from inside Advance, so the player has to cope with a new clip
    // arriving in the middle of its own step.
    player->Play(first).OnEnd().Subscribe([&] { player->Play(second); });
    // Lands exactly on the end. The leg must show the second clip's 9 within this call, not the
    // first clip's last value of 1.
    player->Advance(1.0f);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 9.0f, EPS);
}

TEST_F(ClipPlayerTest, BackwardsPlaybackEndsAtTheStart)
{
    ClipState& state = player->Play(Slide("Leg", 0.0f, 2.0f));
    state.SetSpeed(-2.0f);
    // Playback backwards needs a time above 0 to have somewhere to go.
    state.SetTime(1.0f);
    // 0.25 s at speed -2 moves the time from 1.0 to 0.5, where x is 1. The next 0.5 s would reach
    // -0.5, so it stops at 0 and ends.
    player->Advance(0.25f);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 1.0f, EPS);
    player->Advance(0.5f);
    EXPECT_TRUE(state.HasEnded());
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 0.0f, EPS);
}

TEST_F(ClipPlayerTest, StatesOfADestroyedModelAreGoneAndAMissingPartIsSkipped)
{
    auto clip = Slide("Tail", 0.0f, 1.0f); // no such part: a warning, not an error
    // The clip also moves the leg, to show that the missing part does not stop the others.
    clip->AddPosition("Leg", 0.0f, {2.0f, 0.0f, 0.0f});
    // A Ref and not a plain reference, because it is tested after the figure is gone and must then
    // read as empty.
    Ref<ClipState> state = &player->Play(clip);
    int ends = 0;
    state->OnEnd().Subscribe([&] { ++ends; });
    StepFrames(2);
    EXPECT_NEAR(Part("Leg").LocalPosition().x, 2.0f, EPS);
    figure->Destroy();
    // Gives a leftover state the chance to run on and report an end, which must not happen.
    StepFrames(120);
    EXPECT_FALSE(state);
    EXPECT_EQ(ends, 0);
}

} // namespace
} // namespace palomir
