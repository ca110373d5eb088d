/*
 * Checks the daily gem claims: five a day, the first free and the others paid by watching an ad.
 * The screen derives its label and buttons from a stored count and the day that count belongs to,
 * and UpdateView brings them up to date. The tests therefore change the count or shift the
 * calendar, then update the view and read it. The stored values, currency and services are shared
 * state, reset before each test.
 */
#include "storage/home/PurchaseScene.h"

#include "foundation/root/GlobalData.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/home/PurchaseView.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr int64_t DAY_MILLIS = 24LL * 60 * 60 * 1000;

class GemsScreen : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Day and count outlive a screen, so a claim left from an earlier run would change the
        // first label.
        Prefs::DeleteKey(PurchaseScene::LAST_ADS_WATCHED_DATE);
        Prefs::DeleteKey(PurchaseScene::ADS_WATCHED_COUNT_TODAY);
        CurrencyData::ResetForTests();
        ServiceManager::ResetForTests();
        services = SceneObject::Create("services");
        // The services are ready before the screen is built.
        services->AddComponent<ServiceManager>().Init();
        screen = PurchaseView::Build(Canvas::CreateScreen("Home"));
        PurchaseView::Open(screen);
        StepFrames(1);
    }
    void TearDown() override
    {
        ServiceManager::ResetForTests();
        CurrencyData::ResetForTests();
        EngineFixture::TearDown();
    }

    std::string Label() const { return screen->adsPackName->Text(); }
    bool FreeShown() const { return screen->getFreeButton->Owner().ActiveInHierarchy(); }
    bool AdUsable() const { return screen->watchAdsButton->IsInteractable(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            // Queued actions are run by hand after each frame, so work put off to the queue is
            // done before a test reads the gems.
            GlobalData::RunQueuedActions();
        }
    }

    Ref<SceneObject> services;
    Ref<PurchaseScene> screen;
};

} // namespace

TEST(GemsDay, IsTheLocalDayOfTheYear)
{
    // The offset is in seconds and is added before the day is taken. The days count from 1: 31 +
    // 29 + 1 = 61 in a leap year.
    const struct {
        int64_t unixSeconds;
        int offset;
        int day;
    } cases[] = {
        {1709251200, 0, 61},             // 1 March of a leap year
        {1677628800, 0, 60},             // 1 March of another
        {1767225600 + 1800, -3600, 365}, // half past midnight UTC is still New Year's Eve
        {1735603200, 0, 366},            // 31 December of a leap year
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PurchaseScene::DayOfYear(c.unixSeconds, c.offset), c.day) << c.unixSeconds;
    }
}

TEST_F(GemsScreen, TheFirstClaimOfADayIsFreeAndFiveADayAtMost)
{
    EXPECT_EQ(Label(), "Free (5)");
    EXPECT_TRUE(FreeShown());
    EXPECT_TRUE(AdUsable());
    const int gems = CurrencyData::GetCurrency(Currency::Gem);

    screen->GotFree();
    // One claim gives 5 gems and leaves 5 - 1 = 4.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), gems + 5);
    EXPECT_EQ(Label(), "Free (4)");
    EXPECT_FALSE(FreeShown());
    screen->GotFree(); // gone: no second free claim
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), gems + 5);

    // A rewarded ad pays the next claim.
    Frames(10);
    screen->WatchAds();
    Frames(10);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), gems + 10);
    EXPECT_EQ(Label(), "Free (3)");

    // Sets the stored count directly; the view follows at UpdateView, with 5 - 5 = 0 left.
    PurchaseScene::SetWatchedAdsCountToday(5);
    screen->UpdateView();
    EXPECT_EQ(Label(), "Free (0)");
    EXPECT_FALSE(AdUsable());

    // A new day of the year starts again.
    Clock::ShiftCalendar(DAY_MILLIS);
    screen->UpdateView();
    EXPECT_EQ(Label(), "Free (5)");
    EXPECT_TRUE(FreeShown());
    EXPECT_TRUE(AdUsable());
}

TEST_F(GemsScreen, TheCountBelongsToTheDayOfTheYearOnly)
{
    screen->GotFree();
    // The day is compared by its number without the year, so an equal number keeps the count and 5
    // - 1 = 4 claims remain.
    Clock::ShiftCalendar(365 * DAY_MILLIS); // the same day of the year, a year later
    screen->UpdateView();
    EXPECT_EQ(Label(), "Free (4)");
}

} // namespace palomir
