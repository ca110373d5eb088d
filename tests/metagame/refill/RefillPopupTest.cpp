/*
 * Checks the refill popup's daily price steps, its sale of single stacks and its countdown text.
 * The popup is created as a bare component with wiped prefs and wallet, and its handlers are
 * called directly. The number of paid refills belongs to a calendar day, so a test that moves the
 * calendar must add the move to shifted, which TearDown takes back.
 */
#include "metagame/refill/RefillPopup.h"

#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"
#include "voxel/palette/BlockGroup.h"
#include "voxel/palette/IInventoryItem.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr int64_t DAY_MILLIS = 24LL * 3600 * 1000;

class Refill : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
        popup = &SceneObject::Create("Refill")->AddComponent<RefillPopup>();
    }
    void TearDown() override
    {
        Clock::ShiftCalendar(-shifted);
        EngineFixture::TearDown();
    }

    RefillPopup* popup = nullptr;
    int64_t shifted = 0;
};

TEST_F(Refill, EachPaidRefillOfADayCostsMoreAndTheNextDayStartsAgain)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 1000, true);
    std::vector<int> prices;
    for (int i = 0; i < 3; ++i) {
        // The price is read before each payment, as paying raises the next one by 25: 50 + 75 +
        // 100 = 225 coins in all.
        prices.push_back(popup->CurrentRefillPrice());
        popup->RefillByCoin();
    }
    EXPECT_EQ(prices, (std::vector<int>{50, 75, 100}));
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 1000 - 225);
    Clock::ShiftCalendar(DAY_MILLIS);
    shifted += DAY_MILLIS;
    // The same popup, without being reopened, has to follow the new date back to the first price.
    EXPECT_EQ(popup->CurrentRefillPrice(), 50);
}

TEST_F(Refill, WithoutEnoughCoinsNothingIsTaken)
{
    // One coin short of the first price of 50. A refused refill must not count either, or the next
    // one would cost more.
    CurrencyData::UpdateCurrency(Currency::Coin, 49, true);
    popup->RefillByCoin();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 49);
    EXPECT_EQ(RefillPopup::TodayRefillTimes(), 0);
}

/// A spawner-like item sold one stack at a time.
class Stack : public IInventoryItem {
public:
    int Id() const override { return 9000; }
    int MaxStack() const override { return 5; }
    int Icon() const override { return -1; }
    bool IsAutoRefill() const override { return false; }
    // Buys a whole stack: one payment below takes 4 gems down to 1.
    int RefillPrice() const override { return 3; }
    Currency RefillCurrency() const override { return Currency::Gem; }
    BlockGroup Group() const override { return BlockGroup::None; }
    bool IsListingInInventory() const override { return false; }
    void OnUse(glm::vec3, glm::ivec3, BlockUseServices&) const override {}
};

TEST_F(Refill, AskForPayAnswersAPaymentAndNeverAClose)
{
    const Stack item;
    std::vector<bool> answers;
    CurrencyData::UpdateCurrency(Currency::Gem, 4, true);
    popup->AskForPay(item, [&](bool paid) { answers.push_back(paid); });
    // Closing drops the callback without calling it, so a caller must not wait for an answer of
    // false.
    popup->Hide();
    popup->RefillSpecial(); // the caller was forgotten: this buys a stack for the inventory
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 1);

    // 1 + 2 = 3 gems, exactly one stack. The first payment answers true and leaves 0, so the
    // second one can neither pay nor answer again.
    CurrencyData::UpdateCurrency(Currency::Gem, 2, true);
    popup->AskForPay(item, [&](bool paid) { answers.push_back(paid); });
    popup->RefillSpecial();
    popup->RefillSpecial(); // not enough left: nothing happens
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 0);
}

TEST(RefillCountdown, CountsToTheNextRefillHour)
{
    const std::vector<int> hours{6, 12, 18, 24};
    // The time is given as hour, minute and second and counts to the next listed hour: from
    // 17:52:55 to 18:00 is 7 minutes and 5 seconds. An entry of 24 stands for midnight.
    EXPECT_EQ(RefillPopup::Countdown(hours, 17, 52, 55), "0h 7m 5s");
    EXPECT_EQ(RefillPopup::Countdown(hours, 23, 0, 0), "1h 0m 0s");
    EXPECT_EQ(RefillPopup::Countdown(hours, 2, 0, 1), "3h 59m 59s");
    // Past the last listed hour the text is empty; the count does not wrap to the next day's first
    // hour.
    EXPECT_EQ(RefillPopup::Countdown({6, 12}, 13, 0, 0), "");
}

} // namespace
} // namespace palomir
