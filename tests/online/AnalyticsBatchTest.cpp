/*
 * Checks batched event counts, screen times and the review prompt by reading back what the local
 * services recorded. BatchLogger gathers counts until Push turns them into events, which Events
 * parses from the analytics log. The review prompt keeps its progress in the "AutoReviewTimes"
 * preference, so a test writes that number before Launch to choose which run of the game it plays.
 * All of this state is global, hence the clearing around each test.
 */
#include "online/analytics/BatchLogger.h"
#include "online/analytics/TimeLogger.h"
#include "online/review/InAppReview.h"
#include "online/services/ServiceManager.h"

#include "foundation/root/GlobalData.h"
#include "platform/Analytics.h"
#include "platform/Prefs.h"
#include "platform/Review.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

/// Analytics usable at once, events read back from the local log.
class Batching : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ServiceManager::ResetForTests();
        Analytics::Clear();
        BatchLogger::Clear();
        object = SceneObject::Create("root");
        object->AddComponent<ServiceManager>().Init();
        // Analytics becomes ready over several frames, and part of that work waits in the root's
        // queue, which nothing else runs here.
        for (int i = 0; i < 3; ++i) {
            StepFrames(1);
            GlobalData::RunQueuedActions();
        }
        // Drops whatever start-up logged, so that a test counts only its own events.
        Analytics::Clear();
    }
    void TearDown() override
    {
        ServiceManager::ResetForTests();
        Analytics::Clear();
        EngineFixture::TearDown();
    }
    static std::vector<nlohmann::json> Events()
    {
        std::vector<nlohmann::json> events;
        for (const std::string& line : Analytics::RecentEvents()) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    Ref<SceneObject> object;
};

TEST_F(Batching, CountsArePushedOncePerValue)
{
    for (int i = 0; i < 3; ++i) {
        BatchLogger::Log("item", "itemId", int64_t{12});
    }
    BatchLogger::Log("item", "itemId", int64_t{7});
    BatchLogger::Push();
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // The whole parameter object is compared, so an extra field would fail too. Events follow the
    // order in which the values were first logged: 12, then 7.
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"itemId", 12}, {"times", 3}}));
    EXPECT_EQ(events[1]["parameters"], (nlohmann::json{{"itemId", 7}, {"times", 1}}));
    // A push empties the counts; otherwise this one would send both events again.
    BatchLogger::Push();
    EXPECT_EQ(Events().size(), 2u); // nothing left to send
}

TEST_F(Batching, ATextAndANumberOfTheSameValueShareACount)
{
    BatchLogger::Log("item", "itemId", std::string_view("1"));
    BatchLogger::Log("item", "itemId", int64_t{1});
    BatchLogger::Push();
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"]["itemId"], "1"); // the first one decides the kind
    EXPECT_EQ(events[0]["parameters"]["times"], 2);
}

TEST_F(Batching, TimeLoggersRoundHalvesToEven)
{
    // The 2.5 is the telling case: rounding halves up would report 3, while 3.5 gives 4 under
    // either rule.
    for (const auto& [seconds, reported] : {std::pair{2.5, 2}, std::pair{3.5, 4}}) {
        Analytics::Clear();
        // From a whole second, so that the span is exactly the halves it is meant to be.
        Clock::Advance(std::ceil(Clock::RealTime()) - Clock::RealTime());
        ASSERT_EQ(Clock::RealTime(), std::ceil(Clock::RealTime()));
        const Ref<SceneObject> screen = SceneObject::Create("screen");
        screen->AddComponent<TimeLogger>().key = "screen_time";
        Clock::Advance(seconds);
        // Switching the object off ends the span and logs it; the key, set after the component was
        // added, is needed only by then.
        screen->SetActive(false);
        const auto events = Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["event"], "screen_time");
        EXPECT_EQ(events[0]["parameters"]["time"], reported);
    }
}

/// The review prompt over the local review service.
class ReviewPrompt : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        Review::Clear();
    }
    void TearDown() override
    {
        Prefs::DeleteAll();
        Review::Clear();
        EngineFixture::TearDown();
    }
    void Launch()
    {
        object = SceneObject::Create("review");
        object->AddComponent<InAppReview>();
    }
    /// Real time passes in large steps, without a frame per sixtieth.
    void Pass(double seconds)
    {
        // The clock jumps first; the frames then let the prompt see the new time.
        Clock::Advance(seconds);
        StepFrames(3);
    }
    Ref<SceneObject> object;
};

TEST_F(ReviewPrompt, OnlyAFirstRunOfTenMinutesAsksByItself)
{
    Launch();
    StepFrames(1);
    // The counter reads 1 during a first run and 3 once the prompt has been shown.
    EXPECT_EQ(Prefs::GetInt("AutoReviewTimes"), 1);
    // One second past the ten minutes.
    Pass(601.0);
    EXPECT_EQ(Review::LaunchCount(), 1);
    EXPECT_EQ(Prefs::GetInt("AutoReviewTimes"), 3);
}

TEST_F(ReviewPrompt, AShortFirstRunMeansNoPromptLater)
{
    Prefs::SetInt("AutoReviewTimes", 1); // a first run that ended early
    Launch();
    StepFrames(1);
    // A stored 1 becomes 2 at launch, and from there even ten minutes of play bring no prompt.
    EXPECT_EQ(Prefs::GetInt("AutoReviewTimes"), 2);
    Pass(601.0);
    EXPECT_EQ(Review::LaunchCount(), 0);
}

TEST_F(ReviewPrompt, TheRateButtonEndsOnTheStorePageOnceTwoSecondsAfterTheLastPress)
{
    // The state after an automatic prompt; the button must work all the same.
    Prefs::SetInt("AutoReviewTimes", 3);
    Launch();
    StepFrames(1);
    Ref<InAppReview> review = InAppReview::Instance();
    review->RequestReview(true);
    AdvanceSeconds(1.0);
    review->RequestReview(true);
    AdvanceSeconds(1.5);
    // 2.5 s after the first press but only 1.5 s after the second, so the second press restarted
    // the wait. The next 0.6 s bring it to 2.1 s.
    EXPECT_TRUE(Review::LastStorePage().empty());
    AdvanceSeconds(0.6);
    EXPECT_EQ(Review::LastStorePage(), "market://details?id=com.palomir.game");
}

} // namespace
} // namespace palomir
