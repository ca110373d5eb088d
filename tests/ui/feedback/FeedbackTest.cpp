/*
 * Checks the cooldown of the feedback form, which is worked out from a tick count stored in
 * preferences and so survives a restart. The cooldown tests store the time of the last report
 * first and build the form afterwards, because it reads that time as it starts.
 */
#include "ui/feedback/FeedbackPopup.h"

#include <gtest/gtest.h>

#include "online/maintenance/ServerStateChecker.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/notice/StackedNoticeController.h"

namespace palomir {
namespace {

class Feedback : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A time left behind by an earlier run could start the form in cooldown.
        Prefs::DeleteKey(FeedbackPopup::LAST_TIME_KEY);
        notices = StackedNoticeController::Create();
    }
    Ref<FeedbackPopup> Make()
    {
        Ref<FeedbackPopup> made;
        SceneObject::Create("Feedback", {}, [&](SceneObject& o) {
            auto& f = o.AddComponent<FeedbackPopup>();
            f.cooldownToNextFeedback = 60.0f;
            f.cooldownOverlay = SceneObject::Create("Cooldown", Ref<SceneObject>(o));
            made = Ref<FeedbackPopup>(f);
        });
        return made;
    }
    Ref<StackedNoticeController> notices;
};

TEST_F(Feedback, ACooldownContinuesAfterARestart)
{
    // Ten of the 60 seconds have passed, so about 50 remain; the tolerance of 1 covers the time
    // between this reading and the check.
    const int64_t tenSecondsAgo = FeedbackPopup::NowTicks() - 10 * FeedbackPopup::TICKS_PER_SECOND;
    Prefs::SetString(FeedbackPopup::LAST_TIME_KEY, std::to_string(tenSecondsAgo));
    Ref<FeedbackPopup> form = Make();
    EXPECT_TRUE(form->IsCooldown());
    EXPECT_TRUE(form->cooldownOverlay->ActiveSelf());
    EXPECT_NEAR(form->SecondsLeft(), 50, 1);
}

TEST_F(Feedback, AnOldReportBlocksNothing)
{
    // 61 seconds is just past the 60-second cooldown.
    Prefs::SetString(
        FeedbackPopup::LAST_TIME_KEY,
        std::to_string(FeedbackPopup::NowTicks() - 61 * FeedbackPopup::TICKS_PER_SECOND));
    Ref<FeedbackPopup> form = Make();
    EXPECT_FALSE(form->IsCooldown());
    EXPECT_FALSE(form->cooldownOverlay->ActiveSelf());
}

// Taking the epoch offset away and dividing by the tick rate must give Unix time. The two clocks
// are read at slightly different moments, hence the 2 seconds of tolerance.
TEST_F(Feedback, TicksCountFromTheYearOne)
{
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01.
    EXPECT_NEAR(static_cast<double>(FeedbackPopup::NowTicks() - FeedbackPopup::UNIX_EPOCH_TICKS) /
                    FeedbackPopup::TICKS_PER_SECOND,
                static_cast<double>(Clock::UnixSeconds()), 2.0);
}

} // namespace
} // namespace palomir
