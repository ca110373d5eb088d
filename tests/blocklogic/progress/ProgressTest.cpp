/*
 * Follows milestones from their stored bytes to the bars on the screen. Milestones are registered
 * with ProgressHolder; ProgressModule looks for those near the viewpoint and shows the progress of
 * their tracks on bars. A track's name and step count come from the world's metadata, so tests
 * that depend on them define the track first. BarOf makes the module look around at once, which
 * spares the tests waiting for it to do so by itself.
 */
#include "blocklogic/data/KeywordDefHolder.h"
#include "blocklogic/progress/MilestoneProgressBar.h"
#include "blocklogic/progress/ProgressHolder.h"
#include "blocklogic/progress/ProgressMilestoneFunction.h"
#include "blocklogic/progress/ProgressModule.h"

#include <gtest/gtest.h>

#include "platform/Ui.h"
#include "tests/support/Bytes.h"
#include "tests/voxel/world/OpenWorldFixture.h"

namespace palomir {
namespace {

// Milestones are placed relative to this point. Whole numbers of this size are exact in floats,
// which the test at exactly 10 units relies on.
constexpr glm::vec3 PLAYER{4808, 60, 4808};

class Milestones : public OpenWorld {
protected:
    void SetUp() override
    {
        // The base comes first because the viewpoint moved below belongs to it.
        OpenWorld::SetUp();
        viewpoint->GetTransform().SetPosition(PLAYER);
        StepFrames(1);
        module = ProgressModule::Build(Canvas::CreateScreen("Hud"));
    }
    // Defines track 2 only. The text is pasted in as a JSON value, so it has to be a complete
    // object; binding again replaces the definition, which lets one test run through several.
    void DefineTrack(const std::string& track)
    {
        KeywordDefHolder::KeyBind(KeywordDefHolder::META_DATA_KEY,
                                  R"({"milestoneDef": {"2": )" + track + "}}");
    }
    /// The bar of a track after the module looked around.
    MilestoneProgressBar* BarOf(int trackId)
    {
        // Looking around creates or updates the bars. Empty slots are skipped, but a hidden bar is
        // still returned, so a caller interested in visibility has to ask for it.
        module->CheckNearbyProgress();
        for (const auto& bar : module->progressBars) {
            if (bar && bar->trackId == trackId) {
                return bar.Get();
            }
        }
        return nullptr;
    }
    Ref<ProgressModule> module;
};

TEST_F(Milestones, TheBarNearAMilestoneShowsItsTracksNameAndShare)
{
    struct Case {
        const char* track;
        const char* name;
        const char* shown;
    };
    // Progress is 50 in each case. Of 100 that is 50%, and of 254 it is 19.69, shown as 19.7%; a
    // total of 80 is shown as plain counts.
    const Case cases[] = {
        {R"({"name": "Hill", "step": 100})", "Hill", "50%"},
        {R"({"name": "Hill", "step": 80})", "Hill", "50/80"},
        {R"({"name": "Hill", "step": 254})", "Hill", "19.7%"},
        // Another player's world may leave the step out or give nonsense: the bar counts 100.
        {R"({"name": "Hill"})", "Hill", "50%"},
        {R"({"name": "Hill", "step": 0})", "Hill", "50%"},
        {R"({"name": "Hill", "step": "many"})", "Hill", "50%"},
    };
    // 02 00 is track 2, low byte first, and hex 32 is progress 50.
    const auto milestone = ProgressMilestoneFunction::Read(test::Hex("02 00 32"));
    ASSERT_TRUE(milestone.has_value());
    for (const Case& c : cases) {
        DefineTrack(c.track);
        ProgressHolder::PushProgress(PLAYER + glm::vec3(3, 0, 0), milestone->trackId,
                                     milestone->progress);
        MilestoneProgressBar* bar = BarOf(2);
        ASSERT_NE(bar, nullptr) << c.track;
        bar->trackNameTxt->SetText(""); // looked up again for each case
        // Without this reset the total of 254 from an earlier case could remain and hide that a
        // missing or senseless step falls back to 100.
        bar->totalStep = MilestoneProgressBar::DEFAULT_TOTAL_STEP;
        bar->UpdateProgress(milestone->progress);
        EXPECT_EQ(bar->trackNameTxt->Text(), c.name) << c.track;
        EXPECT_EQ(bar->progressText->Text(), c.shown) << c.track;
    }
}

TEST_F(Milestones, TheFillGrowsAlongTheTrackToItsShare)
{
    DefineTrack(R"({"name": "Hill", "step": 100})");
    ProgressHolder::PushProgress(PLAYER + glm::vec3(3, 0, 0), 2, 50);
    MilestoneProgressBar* bar = BarOf(2);
    ASSERT_NE(bar, nullptr);
    // Gives the fill time to reach its place before it is measured.
    AdvanceSeconds(1.0);
    const UiImage& fill = *bar->progressBar;
    // A filled image with amount 0 draws nothing even when its box is wide, so measuring the box
    // alone would not be enough.
    ASSERT_TRUE(fill.GetMode() != UiImage::Mode::Filled || fill.FillAmount() > 0.0f)
        << "the fill draws";
    const Box own = fill.Owner().GetComponent<UiRect>()->ScreenBox();
    const Box track = fill.Owner().Parent()->GetComponent<UiRect>()->ScreenBox();
    const float share = (own.max.x - own.min.x) / (track.max.x - track.min.x);
    EXPECT_NEAR(share, 0.5f, 0.02f) << "half the track";
    const Box whole = bar->Owner().GetComponent<UiRect>()->ScreenBox();
    EXPECT_GT(track.Size().x, 0.9f * whole.Size().x) << "the track runs the bar's width";
}

TEST_F(Milestones, OnlyMilestonesWithinReachCountAndTheFirstRegisteredWinsATie)
{
    // The reach is a strict bound: a distance of 10 is already too far.
    ProgressHolder::PushProgress(PLAYER + glm::vec3(0, 0, 10), 1, 90); // exactly 10: out of reach
    EXPECT_EQ(BarOf(1), nullptr);
    // Both lie 4 units away, so only the order of registration decides: 20 came first.
    ProgressHolder::PushProgress(PLAYER + glm::vec3(4, 0, 0), 1, 20);
    ProgressHolder::PushProgress(PLAYER + glm::vec3(-4, 0, 0), 1, 30);
    ASSERT_NE(BarOf(1), nullptr);
    EXPECT_EQ(BarOf(1)->progressStep, 20);
    // Registering a cell again replaces its entry and puts it last, so the untouched 30 now wins
    // the tie. Three entries remain, not four.
    ProgressHolder::PushProgress(PLAYER + glm::vec3(4, 0, 0), 1, 40); // the same cell, rebuilt
    EXPECT_EQ(BarOf(1)->progressStep, 30) << "re-registering moves a milestone to the back";
    EXPECT_EQ(ProgressHolder::Instance()->milestones.size(), 3u);
}

TEST_F(Milestones, TheEndOfATrackHidesItsBar)
{
    ProgressHolder::PushProgress(PLAYER, 3, 60);
    ASSERT_NE(BarOf(3), nullptr);
    EXPECT_EQ(module->GetCurrentProgress(), glm::ivec2(3, 60));
    // This search is not bound by the reach of 10: from 50 units away it still finds the
    // milestone.
    EXPECT_EQ(module->FindNearestActivingMilestone(PLAYER + glm::vec3(50, 0, 0)), PLAYER);
    // The end value replaces the milestone in the same cell. The bar still exists but is switched
    // off, and both queries go back to zero, which stands for no track.
    ProgressHolder::PushProgress(PLAYER, 3, ProgressMilestoneFunction::TRACK_END);
    EXPECT_FALSE(BarOf(3)->Owner().ActiveSelf());
    EXPECT_EQ(module->GetCurrentProgress(), glm::ivec2(0, 0));
    EXPECT_EQ(module->FindNearestActivingMilestone(PLAYER), glm::vec3(0.0f));
}

TEST_F(Milestones, WithoutMilestonesTheBarsSleep)
{
    EXPECT_FALSE(module->Owner().ActiveSelf());
    EXPECT_EQ(module->FindNearestActivingMilestone(PLAYER), glm::vec3(0.0f));
    EXPECT_FALSE(ProgressHolder::FindNearestProgressTrack(PLAYER, 100.0f).has_value());
    // Registering the first milestone wakes the module by itself; no look around is needed.
    ProgressHolder::PushProgress(PLAYER, 1, 1);
    EXPECT_TRUE(module->Owner().ActiveSelf());
}

TEST_F(Milestones, AMilestoneCellHoldsItsTrackAndProgress)
{
    ProgressMilestoneFunction binding;
    // 258 is 1 * 256 + 2, stored low byte first as 02 01, and 255 is the most the single progress
    // byte holds.
    EXPECT_EQ(binding.GenData(R"({"trackId": 258, "progress": 255})"),
              std::optional(test::Hex("02 01 FF")));
    // A missing field, a track above 65535, a progress above 255, a list instead of an object, and
    // text that is no JSON.
    for (const char* bad : {R"({"trackId": 1})", R"({"trackId": 70000, "progress": 1})",
                            R"({"trackId": 1, "progress": 256})", "[1, 2]", "nonsense"}) {
        // Each refusal logs exactly one error, so it is announced anew for each text.
        ExpectErrors(1);
        EXPECT_FALSE(binding.GenData(bad).has_value()) << bad;
    }
    EXPECT_FALSE(ProgressMilestoneFunction::Read(test::Hex("02 00")).has_value())
        << "another player's short record is no milestone";
}

} // namespace
} // namespace palomir
