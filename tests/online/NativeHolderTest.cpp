/*
 * Tests the native ad panel: its layout arithmetic, when it may show, what showing does to the
 * interstitial timer, and when it trades its ad for a new one. The panel tests need a fixed order:
 * the fixture turns fill on, SwitchOn delivers the remote value, and Build then creates the holder
 * and steps frames so that an ad can load. Ads, remote values and the timer are static, which is
 * why they are reset between tests.
 */
#include "online/ads/NativeHolder.h"

#include "foundation/root/GlobalData.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/services/ServiceManager.h"
#include "platform/Ads.h"
#include "platform/Files.h"
#include "platform/RemoteConfig.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(NativeAdLayout, TheWidestPictureAloneWhenLandscapeElseAll)
{
    // The result holds indices, not sizes. 800x400 is the widest and wider than it is high, so it
    // stands alone; of the two upright pictures below, both are kept.
    EXPECT_EQ(NativeHolder::ImagesToShow({{800, 400}, {600, 300}, {500, 900}}),
              (std::vector<size_t>{0}));
    EXPECT_EQ(NativeHolder::ImagesToShow({{400, 800}, {300, 600}}), (std::vector<size_t>{0, 1}));
    // A rating of 3.0 yields no width at all, which is different from a width of zero.
    EXPECT_EQ(NativeHolder::RatingWidth(3.0), std::nullopt);
    EXPECT_NEAR(*NativeHolder::RatingWidth(4.5), 137.7f, 1e-3f);
}

/// The holder with native ads filling and, unless a test says otherwise, switched on remotely.
class NativeAd : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ServiceManager::ResetForTests();
        RemoteConfigLoader::Reset();
        NativeAds::Reset();
        AdMediation::SetFill(AdFormat::Native, true);
        root = SceneObject::Create("root");
        root->AddComponent<ServiceManager>();
    }
    void TearDown() override
    {
        NativeAds::Reset();
        // The values file belongs to this test's folder, so the source list is emptied and later
        // tests do not go on pointing at it.
        RemoteConfig::SetSources({});
        RemoteConfigLoader::Reset();
        ServiceManager::ResetForTests();
        EngineFixture::TearDown();
    }
    void SwitchOn()
    {
        // The file must exist and be named as a source before Init, which loads the values over
        // the following frames.
        const std::string path = folder.String() + "/values.json";
        Files::WriteText(path, R"({"enable_collap_ad": true})");
        RemoteConfig::SetSources({path});
        RemoteConfigLoader::Init();
        StepFrames(6);
        ASSERT_TRUE(RemoteConfigLoader::IsInitialized());
    }
    Ref<NativeHolder> Build()
    {
        const Ref<NativeHolder> holder = NativeHolder::Create();
        StepFrames(3);
        return holder;
    }
    TempFolder folder{"native"};
    Ref<SceneObject> root;
};

TEST_F(NativeAd, ItShowsOnlyNearTheInterstitialTimerAndHoldsItBack)
{
    SwitchOn();
    const Ref<NativeHolder> holder = Build();
    ASSERT_TRUE(holder->HasAd());
    // With 40 seconds left until the interstitial is ready, Show does nothing; with 28.5 left it
    // works. The two calls enclose the limit.
    ServiceManager::AddTimeCounter(40.0f);
    NativeHolder::Show();
    StepFrames(2);
    EXPECT_FALSE(holder->IsShown());

    AdvanceSeconds(11.5); // now 28.5 s from ready
    NativeHolder::Show();
    StepFrames(2);
    EXPECT_TRUE(holder->IsShown());
    // Showing the panel pushes the interstitial's ready time to at least 59 seconds from now,
    // although 28.5 were left before.
    EXPECT_GE(ServiceManager::InterReadyTime(), Clock::RealTime() + 59.0);
}

TEST_F(NativeAd, SwitchedOffRemotelyNoAdIsAskedFor)
{
    // SwitchOn is left out, so the remote value is missing. Even an explicit ShowUp then asks for
    // no ad, and none is alive.
    const Ref<NativeHolder> holder = Build();
    holder->ShowUp();
    StepFrames(3);
    EXPECT_FALSE(holder->HasAd());
    EXPECT_FALSE(holder->IsShown());
    EXPECT_EQ(NativeAds::LiveCount(), 0);
}

TEST_F(NativeAd, ASecondHideWithinHalfAMinuteTradesTheAdForANewOne)
{
    SwitchOn();
    const Ref<NativeHolder> holder = Build();
    holder->ShowUp();
    AdvanceSeconds(1.0);
    holder->Hide();
    AdvanceSeconds(1.0);
    EXPECT_FALSE(holder->IsShown());
    EXPECT_TRUE(holder->HasAd()); // the first hide keeps it
    holder->ShowUp();
    AdvanceSeconds(1.0);
    // This hide comes about two seconds after the first. A live count of 1 below shows that the
    // old ad was released, since keeping it beside the new one would give 2.
    holder->Hide();
    AdvanceSeconds(1.0);
    EXPECT_EQ(NativeAds::LiveCount(), 1); // the old one went, a new one came
}

TEST_F(NativeAd, ItsCallToActionFollowsTheAdAndClosesThePanel)
{
    SwitchOn();
    const Ref<NativeHolder> holder = Build();
    holder->ShowUp();
    AdvanceSeconds(1.0);
    ASSERT_TRUE(holder->IsShown());
    // The counter is static and may already hold clicks, so the test compares it with its earlier
    // value.
    const int clicksBefore = NativeAds::ClickCount();

    ASSERT_TRUE(UiDriver::Click("Let's go"));
    StepFrames(3);
    AdvanceSeconds(1.0);
    EXPECT_EQ(NativeAds::ClickCount(), clicksBefore + 1);
    EXPECT_FALSE(holder->IsShown());
}

} // namespace
} // namespace palomir
