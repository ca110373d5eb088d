/*
 * Runs the main tutorial on a small hand-built step tree and checks when it starts, what it stores
 * and what disappears with it. Start() builds the flow and steps a frame, after which IsRunning()
 * tells whether it took hold. The completed flag in Prefs outlives the flow object, so it links
 * one start to the next.
 */
#include "ui/tutorial/MainTutorialFlow.h"

#include <gtest/gtest.h>

#include "actors/player/GuideBox.h"
#include "platform/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class Tutorial : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Starting the tutorial stores this key, so without the delete a test would depend on
        // which test ran before it.
        Prefs::DeleteKey(MainTutorialFlow::KEY_TUTORIAL_COMPLETED);
    }
    Ref<MainTutorialFlow> Start(bool mine)
    {
        Ref<MainTutorialFlow> flow;
        SceneObject::Create("Tutorial", {}, [&](SceneObject& o) {
            auto& f = o.AddComponent<MainTutorialFlow>();
            f.isMine = [mine] { return mine; };
            f.steps = SceneObject::Create("Steps", Ref<SceneObject>(o));
            for (const char* name : {"Welcome", "Place a block", "Break it"}) {
                SceneObject::Create(name, f.steps);
            }
            // The indexes follow the creation order of the names above: child 1 is "Place a block"
            // and child 2 is "Break it".
            f.placeStep = Ref<SceneObject>(f.steps->Child(1));
            f.destroyStep = Ref<SceneObject>(f.steps->Child(2));
            f.destroyStep->SetActive(false);
            flow = Ref<MainTutorialFlow>(f);
        });
        StepFrames(1);
        return flow;
    }
};

TEST_F(Tutorial, RunsOnceInTheFirstOwnWorldAndKeepsItsFlagFromTheStart)
{
    Ref<MainTutorialFlow> flow = Start(true);
    EXPECT_TRUE(MainTutorialFlow::IsRunning());
    EXPECT_EQ(Prefs::GetInt(MainTutorialFlow::KEY_TUTORIAL_COMPLETED), 1) << "stored at its start";
    flow->Owner().Destroy(); // the player left mid-way
    StepFrames(1);

    Start(true);
    EXPECT_FALSE(MainTutorialFlow::IsRunning()) << "never shown again";
}

TEST_F(Tutorial, AnotherPlayersWorldShowsNothingAndLeavesTheFlag)
{
    Start(false);
    EXPECT_FALSE(MainTutorialFlow::IsRunning());
    EXPECT_FALSE(Prefs::HasKey(MainTutorialFlow::KEY_TUTORIAL_COMPLETED));
}

TEST_F(Tutorial, SkippingReportsTheShownStepAndTakesTheGuideBoxAlong)
{
    Ref<MainTutorialFlow> flow = Start(true);
    flow->TutorialPlace();
    ASSERT_TRUE(flow->Guide());
    EXPECT_EQ(flow->CurrentStep(), "Place a block");
    const Ref<GuideBox> box = flow->Guide();
    flow->Skip();
    // The frame lets the destruction take effect; only then does the held reference to the box
    // read as empty.
    StepFrames(1);
    EXPECT_FALSE(MainTutorialFlow::IsRunning());
    EXPECT_FALSE(box) << "the guide box went with it";
}

TEST_F(Tutorial, ATapOnTheGuideBoxReachesItWithinReach)
{
    Ref<MainTutorialFlow> flow = Start(true);
    flow->TutorialPlace();
    int taps = 0;
    flow->Guide()->onTrigger = [&] { ++taps; };
    const glm::vec3 centre = flow->Guide()->GetTransform().Position();
    // The eye is 6 units from the box centre on the -z side. Looking along +z, a reach of 4 falls
    // short and 8 is enough. The single count at the end shows that the two misses did not fire
    // the trigger.
    const glm::vec3 eye = centre - glm::vec3(0.0f, 0.0f, 6.0f);
    EXPECT_FALSE(GuideBox::TryTap(eye, {0, 0, 1}, 4.0f)) << "too far";
    EXPECT_FALSE(GuideBox::TryTap(eye, {1, 0, 0}, 20.0f)) << "looking away";
    EXPECT_TRUE(GuideBox::TryTap(eye, {0, 0, 1}, 8.0f));
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace palomir
