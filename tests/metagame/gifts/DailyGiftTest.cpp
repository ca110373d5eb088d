/*
 * Checks the seven-day gift: which day is due, what it pays and how the cycle starts again. The
 * stored login-day count sets how far claiming may go, and each claim takes the earliest day still
 * open. Day numbers from the controller start at 0, with -1 for nothing due. Two small catalogues
 * supply the products, so ownership can be arranged before a claim and read back after it.
 */
#include "metagame/gifts/DailyGiftController.h"

#include "metagame/achievements/AchivementObserver.h"
#include "metagame/mounts/MountDefine.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/metagame/support/GemCatalogue.h"
#include "tests/support/EngineFixture.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/reward/ReceiveRewardItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace palomir {
namespace {

// The feature id that findProduct sends to the costume catalogue; other ids go to the mounts.
constexpr int COSTUMES = 2;

class SevenDayGift : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
        panel = &SceneObject::Create("Gift")->AddComponent<DailyGiftController>();
        for (int day = 1; day <= 6; ++day) {
            // Coins, gems and costume part, where -1 means no part. Day 3 becomes {30, 3, 0}, the
            // one day that brings a part.
            panel->gifts.push_back({10 * day, day, day == 3 ? 0 : -1});
        }
        panel->day7Gifts = {0, 1};
        // An id past the end of its catalogue gives null instead of a product: id 1 is found among
        // the two mounts but not among the costumes.
        panel->findProduct = [this](int feature, int id) -> ProductInfo* {
            GemCatalogue& catalogue = feature == COSTUMES ? costumes : mounts;
            return id < static_cast<int>(catalogue.Count()) ? catalogue.At(id) : nullptr;
        };
    }
    // Writes the stored count directly, so a test can jump over days without any clock.
    void LoginDays(int days) { Prefs::SetInt(AchivementObserver::LOGIN_DAY_KEY, days); }

    DailyGiftController* panel = nullptr;
    GemCatalogue mounts{MountDefine::FEATURE_ID, {-1, -1}};
    GemCatalogue costumes{COSTUMES, {-1}};
};

TEST_F(SevenDayGift, AFreshInstallHasItsFirstDayDueAndMissedDaysWaitInTurn)
{
    LoginDays(1);
    EXPECT_EQ(DailyGiftController::CurrentDay(), 0);
    ASSERT_TRUE(DailyGiftController::CanClaim());
    panel->Claim();
    panel->Claim(); // a double click
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 10);
    EXPECT_FALSE(DailyGiftController::CanClaim());

    LoginDays(4); // days 2 to 4 were missed
    panel->Claim();
    panel->Claim();
    panel->Claim();
    panel->Claim(); // day 5 waits for the next login day
    // Counted from 0, so 3 means that day 4 was the last one taken.
    EXPECT_EQ(DailyGiftController::ClaimedDay(), 3);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 10 + 20 + 30 + 40);
    EXPECT_TRUE(costumes.IsPurchased(*costumes.At(0))) << "day 3 brings the costume part";
}

TEST_F(SevenDayGift, AnOwnedCostumePartIsPaidAsTheDaysCoinsAgain)
{
    costumes.Purchase(*costumes.At(0));
    LoginDays(3);
    // Days come strictly in turn, so days 1 and 2 must be taken before day 3 can be; the balance
    // is read after them to measure day 3 alone.
    panel->Claim();
    panel->Claim();
    const int before = CurrencyData::GetCurrency(Currency::Coin);
    panel->Claim(); // day 3: 30 coins, and 30 more for the part owned
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin) - before, 60);
}

TEST_F(SevenDayGift, DaySevenGrantsAMountAndTheNextCycleStartsOnTheNextLoginDay)
{
    // Owning the first mount makes the next one in day7Gifts the first not owned, which is what
    // Day7Mount has to return.
    mounts.Purchase(*mounts.At(0));
    LoginDays(7);
    for (int day = 0; day < 6; ++day) {
        panel->Claim();
    }
    EXPECT_EQ(panel->Day7Mount(), mounts.At(1)) << "the doubled claim's: the first not owned";
    panel->Claim(); // a mount of the list, drawn
    panel->Claim();
    // The total is 210, the coins of days 1 to 6. Day 7 adds none, and the claim after it finds
    // nothing due.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 10 + 20 + 30 + 40 + 50 + 60);
    EXPECT_EQ(DailyGiftController::CurrentDay(), -1) << "nothing is due until the next login";
    EXPECT_FALSE(DailyGiftController::CanClaim());
    LoginDays(8);
    EXPECT_EQ(DailyGiftController::CurrentDay(), 0);
    EXPECT_TRUE(DailyGiftController::CanClaim());
}

TEST_F(SevenDayGift, TheOverlayListsOnlyWhatTheDayPaid)
{
    // The overlay has to exist before the claim, since its entries are what the test reads.
    const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Build();
    StepFrames(1);
    panel->gifts[0] = {50, 0, -1}; // a day of coins alone
    LoginDays(1);
    panel->Claim();
    std::vector<std::string> listed;
    SceneObject& row = *overlay->rewardContainer;
    listed.reserve(static_cast<size_t>(row.ChildCount()));
    for (int i = 0; i < row.ChildCount(); ++i) {
        listed.push_back(row.Child(i).GetComponent<ReceiveRewardItem>()->rewardText->Text());
    }
    // Comparing the whole list checks the number of entries as well as the text: a gem entry for
    // the 0 gems would fail it.
    EXPECT_EQ(listed, std::vector<std::string>{"x50"}) << "no empty gem entry";
}

} // namespace
} // namespace palomir
