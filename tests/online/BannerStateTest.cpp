/*
 * Checks which of several competing banner wishes reaches the screen, and how the revenue of an
 * impression is reported. A test opens screens whose BannerState component carries a wish, closes
 * some of them, and reads the outcome from AdMediation, while the fixture's presenter counts
 * appearances on the side. The state behind this is static, so SetUp clears it before a test
 * starts. Opening or closing a screen must be followed by a frame before the outcome is read,
 * which the two helpers take care of.
 */
#include "online/ads/BannerState.h"

#include "foundation/root/GlobalData.h"
#include "online/services/ServiceManager.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

/// The mediation banner fills; every show and hide that reaches the screen is recorded.
class Banners : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ServiceManager::ResetForTests();
        BannerState::ResetForTests();
        Analytics::Clear();
        Attribution::Clear();
        AdMediation::SetFill(AdFormat::Banner, true);
        root = SceneObject::Create("root");
        root->AddComponent<ServiceManager>().Init();
        // The queued start-up actions are run by hand after a frame, three times over. This comes
        // before the presenter is installed, so a banner change made during start-up is not
        // counted.
        for (int i = 0; i < 3; ++i) {
            StepFrames(1);
            GlobalData::RunQueuedActions();
        }
        // Counts the times the banner appears; a move of a banner already up is not one.
        AdMediation::SetBannerPresenter([this](bool visible, BannerPosition) {
            // Adds one only on the change from hidden to visible: true, true, false, true gives 2.
            // The line must stay above the assignment, because it reads the state before this
            // call.
            shows += visible && !up;
            up = visible;
        });
    }
    void TearDown() override
    {
        BannerState::ResetForTests();
        ServiceManager::ResetForTests();
        EngineFixture::TearDown();
    }
    /// A screen with a banner wish, enabled; the wish counts from the end of the frame.
    Ref<SceneObject> Screen(bool show, BannerPosition position = BannerPosition::BottomCenter,
                            bool highPriority = false, bool fullWidth = false)
    {
        // The fields are filled in inside the creation callback, ahead of the frame step in which
        // the wish starts to count.
        const Ref<SceneObject> screen = SceneObject::Create("screen", {}, [&](SceneObject& o) {
            auto& wish = o.AddComponent<BannerState>();
            wish.bannerState = show;
            wish.AdPosition = position;
            wish.isHighPriority = highPriority;
            wish.isFullWidth = fullWidth;
        });
        StepFrames(1);
        return screen;
    }
    void Close(const Ref<SceneObject>& screen)
    {
        // Disabling the object is enough to withdraw its wish; it need not be destroyed.
        screen->SetActive(false);
        StepFrames(1);
    }
    Ref<SceneObject> root;
    int shows = 0;
    bool up = false;
};

TEST_F(Banners, ThePreviousWishReturnsWhenAScreenGoes)
{
    // The returned reference is dropped, yet the wish goes on counting: the last two expectations
    // rely on it.
    Screen(true); // Home wishes for a banner
    EXPECT_TRUE(AdMediation::IsBannerVisible());
    const Ref<SceneObject> popup = Screen(false);
    EXPECT_FALSE(AdMediation::IsBannerVisible());
    Close(popup);
    EXPECT_TRUE(AdMediation::IsBannerVisible());
    EXPECT_EQ(AdMediation::CurrentBannerPosition(), BannerPosition::BottomCenter);
}

TEST_F(Banners, AHighPriorityWishRulesOverNewerNormalOnes)
{
    // The quiet screen opens first, so it wins by priority and not by age. Once it closes, the
    // waiting show wish takes effect without a new call.
    const Ref<SceneObject> quiet = Screen(false, BannerPosition::BottomCenter, true);
    Screen(true);
    EXPECT_FALSE(AdMediation::IsBannerVisible());
    Close(quiet);
    EXPECT_TRUE(AdMediation::IsBannerVisible());
}

TEST_F(Banners, TwoShowWishesShowOnceAndOtherPositionsStayPut)
{
    Screen(true, BannerPosition::TopCenter);
    // This wish is newer and asks for TopLeft, but the banner is already up, so it stays at
    // TopCenter and no second appearance is counted.
    Screen(true, BannerPosition::TopLeft);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(AdMediation::CurrentBannerPosition(), BannerPosition::TopCenter);
    // With the banner already showing, asking for the same state returns false.
    EXPECT_FALSE(BannerState::SetBannerState(true));
}

TEST_F(Banners, AFullWidthWishTakesTheNormalBannersPlace)
{
    Screen(true);
    const Ref<SceneObject> wide = Screen(true, BannerPosition::BottomCenter, false, true);
    // CurrentState speaks for the normal banner: it is false here although the ruling full-width
    // wish itself has bannerState set to true.
    EXPECT_FALSE(BannerState::CurrentState());
    EXPECT_FALSE(AdMediation::IsBannerVisible());
    Close(wide);
    EXPECT_TRUE(BannerState::CurrentState());
    EXPECT_TRUE(AdMediation::IsBannerVisible());
}

TEST_F(Banners, ANetworkImpressionIsLoggedInUnitsAndAttributedInDollars)
{
    // The amount is in millionths of a unit: 12'500 / 1'000'000 = 0.0125. Two events come out in
    // order, the revenue log first and the impression second.
    BannerState::Analytics_SendEvent_ViewAds({12'500, "EUR"}, "unit", "nativeAd");
    const auto lines = Analytics::RecentEvents();
    ASSERT_EQ(lines.size(), 2u);
    const auto impression = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "bannerRevenueLog0");
    EXPECT_EQ(impression["parameters"]["value"], 0.0125);
    EXPECT_EQ(impression["parameters"]["currency"], "EUR");
    ASSERT_EQ(Attribution::RecentAdRevenue().size(), 1u);
    EXPECT_DOUBLE_EQ(Attribution::RecentAdRevenue()[0].revenue, 0.0125);
    EXPECT_EQ(Attribution::RecentAdRevenue()[0].currency, "USD");
}

} // namespace
} // namespace palomir
