/*
 * Runs ServiceManager over the local analytics, ad, attribution and configuration services and
 * checks what each of them recorded. Init only begins the start-up; it completes over later
 * frames, and Frames also runs the root's queue, so a test steps some before it relies on anything
 * being ready. Interstitials, rewarded ads and the app-open ad are tied together by one timer,
 * read through InterReadyTime. Ad fill and configuration sources are chosen before the step that
 * loads them.
 */
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/AdMediationService.h"
#include "online/ads/AppOpenAdPresenter.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/services/ServiceManager.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Files.h"
#include "platform/RemoteConfig.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

/// The hub on a root of its own, with the local services; a test chooses what fills.
class AppServices : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Analytics::Clear();
        Attribution::Clear();
        // No sources, so a test that wants configured values has to name its own files.
        RemoteConfig::SetSources({});
        RemoteConfigLoader::Reset();
        ServiceManager::ResetForTests();
        object = SceneObject::Create("root");
        hub = &object->AddComponent<ServiceManager>();
    }
    void TearDown() override
    {
        // The services keep global state, so it is cleared on the way out as well, for the tests
        // of other fixtures.
        ServiceManager::ResetForTests();
        RemoteConfigLoader::Reset();
        RemoteConfig::SetSources({});
        Analytics::Clear();
        Settings::Clear();
        EngineFixture::TearDown();
    }
    /// Frames, running the root's queue as the root object would.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            // Run after each frame, so that work queued during one frame is done before the next
            // begins.
            GlobalData::RunQueuedActions();
        }
    }
    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const std::string& line : Analytics::RecentEvents()) {
            names.push_back(nlohmann::json::parse(line)["event"]);
        }
        return names;
    }
    Ref<SceneObject> object;
    // Points into `object`, which owns the component; valid only as long as that object lives.
    ServiceManager* hub = nullptr;
};

TEST_F(AppServices, EventsWithParametersWaitForAnalyticsAndKeepTheirOrder)
{
    // Logged before Init, while analytics is not ready: events with parameters are held back in a
    // queue.
    ServiceManager::TryLog("first", "n", int64_t{1});
    // Without parameters the event is not queued, and it is missing from the names checked below.
    ServiceManager::TryLog("lost");
    ServiceManager::TryLog("second", "s", std::string_view("two"));
    const std::vector<AnalyticsParameter> parameters{{"value", 0.5}, {"currency", "USD"}};
    ServiceManager::TryLog("third", parameters);
    hub->Init();
    EXPECT_TRUE(Analytics::RecentEvents().empty()); // the check answers in a later frame
    Frames(2);
    ASSERT_TRUE(ServiceManager::IsAnalyticsReady());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"first", "second", "third"}));
    const auto third = nlohmann::json::parse(Analytics::RecentEvents()[2]);
    EXPECT_EQ(third["parameters"]["value"], 0.5);
    EXPECT_EQ(third["parameters"]["currency"], "USD");
    // Remote configuration starts only after the queue went out, and then activates.
    Frames(8);
    EXPECT_TRUE(RemoteConfigLoader::IsInitialized());
}

TEST_F(AppServices, TheAnalyticsLogStaysWithinItsBound)
{
    TempFolder folder{"analytics"};
    const std::string path = folder.String() + "/analytics.log";
    // Fifty events do not fit in 400 bytes, so older lines have to make room.
    Analytics::SetLocalLog(path, 400);
    for (int i = 0; i < 50; ++i) {
        Analytics::LogEvent("tick", "i", int64_t{i});
    }
    // The log must be on disk before it is read back.
    Analytics::Flush(true);
    const auto text = Files::ReadText(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->size(), 400u);
    EXPECT_NE(text->find("\"i\":49"), std::string::npos); // the newest lines stay
    EXPECT_EQ(text->find("\"i\":0}"), std::string::npos);
    // The log's settings are global, so neither the temporary path nor the small bound may stay in
    // force for later tests.
    Analytics::SetLocalLog({}, 64 << 10);
}

TEST_F(AppServices, InterstitialsArePacedByOneTimer)
{
    // Set before Init, so that the very first load succeeds instead of going into a retry.
    AdMediation::SetFill(AdFormat::Interstitial, true);
    std::function<void(bool)> closeCard;
    // Keeps the callback and does not call it, which holds the ad open until the test closes it.
    AdMediation::SetPresenter(
        [&](AdFormat, std::function<void(bool)> closed) { closeCard = std::move(closed); });
    hub->Init();
    Frames(4); // initialised, then the first interstitial loads
    ASSERT_TRUE(ServiceManager::IsInterReady());

    int continued = 0;
    ServiceManager::ShowInter([&] { ++continued; });
    EXPECT_EQ(continued, 0);
    const float readyAt = ServiceManager::InterReadyTime();
    // The timer moves when the ad is requested, not when it closes.
    EXPECT_NEAR(readyAt, Clock::RealTime() + ServiceManager::DEFAULT_INTER_DELAY, 1e-3);
    AdvanceSeconds(0.1);
    int second = 0;
    ServiceManager::ShowInter([&] { ++second; });
    // With the timer not ready, the continuation runs at once and no ad is shown, so the game is
    // never held up by the pacing.
    EXPECT_EQ(second, 1); // the timer already moved
    // 0.3 s later the card shows and the game stops until it closes.
    AdvanceSeconds(0.4);
    ASSERT_TRUE(closeCard);
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    // The first continuation still waits for its card to close.
    EXPECT_EQ(continued, 0);
    closeCard(true);
    Frames(2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    // Two requests, one ad.
    EXPECT_EQ(AdMediation::ShownCount(AdFormat::Interstitial), 1);
}

TEST_F(AppServices, TheTimerComparisonIsStrictAndRewardsPushItBack)
{
    hub->Init();
    Frames(4);
    // Sets the timer to now + 0. The clock does not move before the check, so both sides are
    // equal.
    ServiceManager::AddTimeCounter(0.0f);
    EXPECT_FALSE(ServiceManager::IsTimerInterReady()); // equal to now is not ready

    // A rewarded ad that ends while the timer is ready moves it to now + 30.
    bool rewarded = false;
    ASSERT_TRUE(ServiceManager::ShowReward([&](bool success) { rewarded = success; }));
    Frames(4);
    EXPECT_TRUE(rewarded);
    // The ad ended some frames before this check; four frames of a sixtieth come to about 0.07 s,
    // inside the tolerance.
    EXPECT_NEAR(ServiceManager::InterReadyTime(),
                Clock::RealTime() + ServiceManager::DEFAULT_DELAY_AFTER_REWARD, 0.1);

    // One that ends while the timer is 40 s ahead leaves it alone.
    ServiceManager::AddTimeCounter(40.0f);
    const float ahead = ServiceManager::InterReadyTime();
    // An empty callback is accepted; only the effect on the timer matters here.
    ASSERT_TRUE(ServiceManager::ShowReward({}));
    Frames(4);
    EXPECT_FLOAT_EQ(ServiceManager::InterReadyTime(), ahead);
}

TEST_F(AppServices, ARewardedRequestTriggersTheWorldEventEvenWithoutAnAd)
{
    int watches = 0;
    int failures = 0;
    WorldEventSystem::Named("RewardWatch").Subscribe(*hub, [&] { ++watches; });
    SignalHub::OnAdsFailedToShown().Subscribe(*hub, [&] { ++failures; });
    bool called = false;
    // Init was not called, so no ad can be ready. The call reports this by returning false and
    // through the failure signal, and the callback is never run, not even with false.
    EXPECT_FALSE(ServiceManager::ShowReward([&](bool) { called = true; })); // nothing loaded yet
    EXPECT_EQ(watches, 1);
    EXPECT_EQ(failures, 1);
    Frames(4);
    EXPECT_FALSE(called);
}

TEST_F(AppServices, StagingShowsNoInterstitialAndGrantsRewardsAfterASecond)
{
    // Fill is on, so a missing interstitial can only be due to staging.
    AdMediation::SetFill(AdFormat::Interstitial, true);
    hub->isStaging = true;
    hub->Init();
    Frames(4);
    int continued = 0;
    ServiceManager::ShowInter([&] { ++continued; });
    // The continuation runs inside the call, as nothing is going to be shown.
    EXPECT_EQ(continued, 1);
    // Tells "not answered yet" apart from an answer of false.
    std::optional<bool> reward;
    EXPECT_TRUE(ServiceManager::ShowReward([&](bool success) { reward = success; }));
    AdvanceSeconds(0.9);
    EXPECT_FALSE(reward.has_value());
    // 1.1 s in all, past the one-second wait.
    AdvanceSeconds(0.2);
    EXPECT_EQ(reward, true);
    // The reward was granted without any ad being shown.
    EXPECT_EQ(AdMediation::ShownCount(AdFormat::Rewarded), 0);
}

TEST_F(AppServices, APaidImpressionIsLoggedAndAttributed)
{
    hub->Init();
    Frames(2);
    // Removes what start-up logged, so that the names below are those of the impression alone.
    Analytics::Clear();
    ServiceManager::OnRevenuePaid({"house", "unit-7", "REWARDED", "home", 0.0125});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"revenueLog0", "ad_impression"}));
    const auto impression = nlohmann::json::parse(Analytics::RecentEvents()[1])["parameters"];
    std::vector<std::string> keys;
    for (auto it = impression.begin(); it != impression.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(impression["ad_source"], "house");
    EXPECT_EQ(impression["value"], 0.0125);
    // The currency is not part of the reported impression; it is added on the way to the log.
    EXPECT_EQ(impression["currency"], "USD");
    // Attribution gets the payment twice over: once as ad revenue and once as an event with a
    // token.
    ASSERT_EQ(Attribution::RecentAdRevenue().size(), 1u);
    EXPECT_EQ(Attribution::RecentAdRevenue()[0].adUnit, "unit-7");
    ASSERT_EQ(Attribution::RecentEvents().size(), 1u);
    EXPECT_EQ(Attribution::RecentEvents()[0].token.size(), 6u);
}

TEST(AdRetry, LoadFailuresWaitLongerUpToAMinute)
{
    // The wait is 2 to the power of the failures, with the exponent held at 6: five failures give
    // 32 s, six give 64 s, and nine still 64 s instead of 512 s.
    const std::vector<std::pair<int, float>> delays{{1, 2.0f},  {2, 4.0f},  {3, 8.0f},
                                                    {5, 32.0f}, {6, 64.0f}, {9, 64.0f}};
    for (const auto& [failures, seconds] : delays) {
        EXPECT_FLOAT_EQ(AdMediationService::RetryDelay(failures), seconds) << failures;
    }
}

TEST_F(AppServices, AnUnfilledInterstitialIsRetriedOnGameTime)
{
    hub->Init();
    Frames(4);
    // Without fill the first load has failed by now, and the retry is already waiting.
    ASSERT_FALSE(ServiceManager::IsInterReady());
    // The first failure waits 2 s of game time; with fill back the retry loads.
    AdMediation::SetFill(AdFormat::Interstitial, true);
    AdvanceSeconds(1.5);
    EXPECT_FALSE(ServiceManager::IsInterReady());
    // 2.5 s in total, past the 2 s wait; the two frames after it let the new load finish.
    AdvanceSeconds(1.0);
    Frames(2);
    EXPECT_TRUE(ServiceManager::IsInterReady());
}

TEST_F(AppServices, TheBannerIsShownOnceUntilHidden)
{
    AdMediation::SetFill(AdFormat::Banner, true);
    hub->Init();
    Frames(3);
    int shows = 0;
    // Adds 1 for a show and 0 for a hide, so only real shows are counted.
    AdMediation::SetBannerPresenter([&](bool visible, BannerPosition) { shows += visible; });
    ServiceManager::ShowBanner();
    // The banner is already visible, so the presenter is not called again.
    ServiceManager::ShowBanner();
    EXPECT_EQ(shows, 1);
    ServiceManager::HideBanner();
    EXPECT_FALSE(AdMediation::IsBannerVisible());
    ServiceManager::ShowBanner();
    EXPECT_EQ(shows, 2);
}

TEST_F(AppServices, TheAppOpenAdComesThreeSecondsInAndThenWaitsForTheTimer)
{
    AdMediation::SetFill(AdFormat::AppOpen, true);
    hub->Init();
    SceneObject::Create(
        "scene", {}, [](SceneObject& o) { o.AddComponent<AppOpenAdPresenter>().isShowAoA = true; });
    AdvanceSeconds(2.5);
    EXPECT_EQ(AdMediation::ShownCount(AdFormat::AppOpen), 0);
    // 3.5 s in total, past the three seconds.
    AdvanceSeconds(1.0);
    EXPECT_EQ(AdMediation::ShownCount(AdFormat::AppOpen), 1);
    AdvanceSeconds(1.0); // closed and loaded again, but the timer holds it back
    // Asking directly does not get round the timer either.
    AppOpenAdPresenter::Instance()->ShowAdIfReady();
    EXPECT_EQ(AdMediation::ShownCount(AdFormat::AppOpen), 1);
}

/// Remote configuration over the local service: defaults, shipped values, the player's file.
class RemoteValues : public AppServices {};

TEST_F(RemoteValues, TheLocalFileWinsOverTheShippedValuesAfterActivation)
{
    TempFolder folder{"remote"};
    const std::string shipped = folder.String() + "/shipped.json";
    const std::string local = folder.String() + "/local.json";
    // Both files name the same key, so its value tells which source was used: 180 is the default,
    // 90 the shipped value and 60 the local one. "Is3rdWC" stands only in the shipped file and
    // must survive the merge.
    Files::WriteText(shipped, R"({"Is3rdWC": true, "comment_outdate_time": 90})");
    Files::WriteText(local, R"({"comment_outdate_time": 60})");
    RemoteConfig::SetSources({shipped, local});
    RemoteConfigLoader::Init();
    EXPECT_EQ(RemoteConfigLoader::GetLong("comment_outdate_time"), 180); // defaults until then
    Frames(6);
    ASSERT_TRUE(RemoteConfigLoader::IsInitialized());
    EXPECT_EQ(RemoteConfigLoader::GetLong("comment_outdate_time"), 60);
    EXPECT_TRUE(RemoteConfigLoader::Is3rdWorldCountry());
    EXPECT_EQ(RemoteConfigLoader::GetLong("event_world_id"), 15283083); // a default still
    // With "Is3rdWC" the interstitials are paced at 45 s whatever the scene says.
    hub->interDelayTime = 100.0f;
    ServiceManager::SetCounterInter();
    EXPECT_NEAR(ServiceManager::InterReadyTime(), Clock::RealTime() + 45.0, 1e-3);
}

TEST_F(RemoteValues, ADamagedFileIsSkippedAndTheOthersStillApply)
{
    TempFolder folder{"remote"};
    const std::string shipped = folder.String() + "/shipped.json";
    const std::string local = folder.String() + "/local.json";
    Files::WriteText(shipped, R"({"comment_outdate_time": 90})");
    Files::WriteText(local, "{ not json");
    // One good file, one that does not parse and one that does not exist; neither of the latter
    // may stop the activation or undo the 90.
    RemoteConfig::SetSources({shipped, local, folder.String() + "/missing.json"});
    RemoteConfigLoader::Init();
    Frames(6);
    ASSERT_TRUE(RemoteConfigLoader::IsInitialized());
    EXPECT_EQ(RemoteConfigLoader::GetLong("comment_outdate_time"), 90);
}

TEST_F(AppServices, ARollingTimeReadsAsItsNextStepAfterTheFetch)
{
    TempFolder folder{"remote"};
    const std::string values = folder.String() + "/values.json";
    const int64_t now = Clock::UnixSeconds();
    // fmt reads doubled braces as single ones, so the file holds plain JSON with the start time
    // filled in.
    Files::WriteText(values, fmt::format(R"({{"event_end_unix_time":
        {{"rolling_from": {}, "rolling_every": 100}}, "checkpoint_1": {{"rolling_from": 5}}}})",
                                         now - 250));
    RemoteConfig::SetSources({values});
    RemoteConfigLoader::Init();
    Frames(6);
    ASSERT_TRUE(RemoteConfigLoader::IsInitialized());
    // Steps of 100 from now - 250 fall at -150, -50 and +50; the first one still ahead is now +
    // 50.
    EXPECT_EQ(RemoteConfigLoader::GetLong("event_end_unix_time"), now + 50);
    // An object that is not a rolling time stays what it is.
    EXPECT_EQ(RemoteConfigLoader::GetString("checkpoint_1"), R"({"rolling_from":5})");
}

TEST_F(AppServices, TheShippedEventEndsWithinAWeekOfNow)
{
    constexpr int64_t WEEK = 7 * 24 * 3600;
    // The configuration the game itself ships, not one written by the test.
    RemoteConfig::SetSources({std::string(PALOMIR_ASSET_DIR) + "/config/remote_config.json"});
    RemoteConfigLoader::Init();
    Frames(6);
    ASSERT_TRUE(RemoteConfigLoader::IsInitialized());
    const int64_t end = RemoteConfigLoader::GetLong("event_end_unix_time");
    // Only bounds can be checked, as the end depends on when the test runs: still ahead, and at
    // most seven days away.
    EXPECT_GT(end, Clock::UnixSeconds());
    EXPECT_LE(end, Clock::UnixSeconds() + WEEK);
}

} // namespace
} // namespace palomir
