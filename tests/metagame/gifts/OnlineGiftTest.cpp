/*
 * Checks gifts earned by time spent online, their countdown texts and the validation of the gift
 * file. Tests move the clock by hand, and AdvanceTo counts from the making of the panel, so the
 * times within a test share one scale. A gift's minute counts from the start of the chain, not
 * from the previous claim. Claiming the last gift puts the index back to -1 and starts the chain
 * again from that moment.
 */
#include "metagame/gifts/GiftCatalogue.h"
#include "metagame/gifts/OnlineGiftButton.h"
#include "metagame/gifts/OnlineGiftController.h"

#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace palomir {
namespace {

constexpr double MINUTE = 60.0;

class OnlineGifts : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The claimed index is read without a panel, so it is not tied to one; clearing what is
        // stored starts each test on a fresh chain.
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
    }
    OnlineGiftController& Panel(std::vector<OnlineGiftData> chain)
    {
        // Read just before the component is made, so that it matches the start of the chain.
        start = Clock::RealTime();
        auto& panel = SceneObject::Create("Gifts")->AddComponent<OnlineGiftController>();
        panel.onlineGiftDataList = std::move(chain);
        return panel;
    }
    /// To `seconds` after the panel was made, when its chain started.
    void AdvanceTo(double seconds) { Clock::Advance(start + seconds - Clock::RealTime()); }

    double start = 0.0;
};

TEST_F(OnlineGifts, GiftsComeInOrderAfterTheirMinuteAndPayOnce)
{
    OnlineGiftController& panel =
        Panel({{.onlineMinutes = 3, .coinGift = 30}, {.onlineMinutes = 8, .gemGift = 2}});
    AdvanceTo(3 * MINUTE);
    EXPECT_FALSE(panel.CanClaim()) << "exactly at the minute it is not yet due";
    // A gift is due strictly after its minute, hence the extra second.
    AdvanceTo(3 * MINUTE + 1);
    ASSERT_TRUE(panel.CanClaim());
    panel.Claim();
    panel.Claim(); // a second click before the next gift is due
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 30);
    EXPECT_EQ(OnlineGiftController::ClaimedIndex(), 0);
    // The second gift is due at minute 8 of the chain and the clock stands at 3:01, which leaves
    // 4:59. Counting from the claim would give a full 8 minutes.
    EXPECT_NEAR(panel.GetSecondToNextClaim(), 5 * MINUTE - 1, 0.1);

    AdvanceTo(9 * MINUTE);
    panel.Claim();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 2);
    // The chain is done: it starts again from now.
    EXPECT_EQ(OnlineGiftController::ClaimedIndex(), -1);
    EXPECT_FALSE(panel.CanClaim());
    // The chain ended at minute 9, so the first gift is three full minutes away again; time
    // already spent online does not carry over.
    EXPECT_NEAR(panel.GetSecondToNextClaim(), 3 * MINUTE, 0.1);
}

TEST_F(OnlineGifts, AChainOfOneRestartsAtOnce)
{
    OnlineGiftController& panel = Panel({{.onlineMinutes = 3, .coinGift = 5}});
    AdvanceTo(4 * MINUTE);
    panel.Claim();
    EXPECT_EQ(OnlineGiftController::ClaimedIndex(), -1);
    EXPECT_FALSE(panel.CanClaim());
    // The claim at minute 4 restarted the chain, so the same gift is due after minute 7. The two
    // payments of 5 make 10.
    AdvanceTo(7 * MINUTE + 1);
    panel.Claim();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 10);
}

TEST_F(OnlineGifts, ClosingWithAGiftDueClaimsIt)
{
    OnlineGiftController& panel =
        Panel({{.onlineMinutes = 3, .gemGift = 4}, {.onlineMinutes = 8, .coinGift = 1}});
    AdvanceTo(4 * MINUTE);
    panel.Hide();
    // The second gift is due at minute 8 and the clock stands at 4, so closing again pays no coin.
    panel.Hide(); // nothing due any more
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 4);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 0);
}

TEST(OnlineGiftCountdowns, ShowOnlyMinutesAndSeconds)
{
    // Whole hours are dropped: 75 minutes leave 15:00. Fractions are cut, so 61.5 seconds show as
    // 01:01, and zero or less gives an empty text.
    EXPECT_EQ(OnlineGiftController::CountdownText(75 * MINUTE), "Next gift available in: 15:00");
    EXPECT_EQ(OnlineGiftController::CountdownText(61.5f), "Next gift available in: 01:01");
    EXPECT_EQ(OnlineGiftController::CountdownText(0.0f), "");
    EXPECT_EQ(OnlineGiftButton::CountdownText(125.0f), "02:05");
    EXPECT_EQ(OnlineGiftButton::CountdownText(-1.0f), "");
}

TEST(GiftContent, TheShippedGiftsLoadAndBadChainsNameTheirField)
{
    const auto shipped =
        GiftCatalogue::LoadFile(GiftCatalogue::DefaultFile(PALOMIR_ASSET_DIR), nullptr);
    EXPECT_GT(shipped->onlineGifts.size(), 2u);
    // Each chain is paired with the place its message must name: a second gift one minute after
    // the first, one at minute 90, a gift without a prize, and a block without an amount.
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"minutes": 3, "coins": 1}, {"minutes": 4, "coins": 1}])", "online[1].minutes"},
        {R"([{"minutes": 3, "coins": 1}, {"minutes": 90, "coins": 1}])", "online[1].minutes"},
        {R"([{"minutes": 3}])", "online[0]"},
        {R"([{"minutes": 3, "block": 6}])", "online[0].amount"},
    };
    for (const auto& [chain, field] : cases) {
        try {
            GiftCatalogue::Parse(R"({"online": )" + chain + "}", "gifts.json", nullptr);
            ADD_FAILURE() << field;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace palomir
