/*
 * Takes the prize wheel from its bare arithmetic up to whole spins that pay into CurrencyData. The
 * draw and angle tests call static functions and need no scene; the others build a wheel from the
 * slots a test hands in. CurrencyData is shared between wheel and test: a test puts tickets in,
 * spins, lets the wind-up and spin time pass, and reads the balance to learn what was paid.
 */
#include "metagame/wheel/FortuneSpinController.h"
#include "metagame/wheel/SpinCurrencyReward.h"
#include "metagame/wheel/SpinProductReward.h"

#include "foundation/hub/WorldEventSystem.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/metagame/support/GemCatalogue.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palomir {
namespace {

constexpr int COSTUMES = 2;

class FortuneWheel : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Balances are compared as exact numbers, so nothing stored by an earlier test may remain.
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
    }
    FortuneSpinController& Wheel(std::vector<std::shared_ptr<SpinRewardData>> slots)
    {
        Ref<SceneObject> o = SceneObject::Create("Wheel", {}, [&](SceneObject& w) {
            // Inactive during set-up, so that the slots and the price text are in place before the
            // wheel is switched on.
            w.SetActive(false);
            auto& wheel = w.AddComponent<FortuneSpinController>();
            wheel.spinRewardDatas = std::move(slots);
            wheel.priceText = Ref<UiText>(w.AddComponent<UiText>());
        });
        o->SetActive(true);
        return *o->GetComponent<FortuneSpinController>();
    }
    static std::shared_ptr<SpinCurrencyReward> Coins(int amount, int rate = 1)
    {
        auto slot = std::make_shared<SpinCurrencyReward>();
        slot->currency = Currency::Coin;
        slot->amount = amount;
        slot->rate = rate;
        return slot;
    }
    std::shared_ptr<SpinProductReward> Parts(std::vector<int> ids)
    {
        auto slot = std::make_shared<SpinProductReward>();
        slot->featureId = COSTUMES;
        slot->productIds = std::move(ids);
        // The id doubles as an index, which works because GemCatalogue numbers its products by
        // position.
        slot->findProduct = [this](int, int id) { return parts.At(static_cast<size_t>(id)); };
        return slot;
    }

    // Id 2 is the only part with a positive price; its 30 gems are what the pay-out for an owned
    // part is computed from.
    GemCatalogue parts{COSTUMES, {-1, -1, 30}};
};

TEST(FortuneWheelDraw, HigherWeightsComeFirst)
{
    // The draw is used up from the highest weight down: slot 2 covers 0 to 60, slot 1 up to 90,
    // slot 0 up to 100. Upper bounds are inclusive, so 60.0 is still slot 2 and 60.5 is slot 1.
    const std::vector<int> rates{10, 30, 60};
    const std::pair<float, int> cases[] = {{0.0f, 2},  {60.0f, 2}, {60.5f, 1},
                                           {90.0f, 1}, {90.5f, 0}, {100.0f, 0}};
    for (const auto& [draw, slot] : cases) {
        EXPECT_EQ(FortuneSpinController::GetRandomByRate(rates, draw), slot) << draw;
    }
}

TEST(FortuneWheelDraw, TheBoardStopsInsideTheDrawnSlot)
{
    // Slot 2 of 8 spans 90 to 135 degrees with its middle at 112.5. Three full turns add 1080, and
    // the last argument shifts the stop by up to 16.5 either way: 1176 and 1209, each 6 degrees
    // inside the slot's edge.
    EXPECT_FLOAT_EQ(FortuneSpinController::FinalAngle(2, 8, 3, -1.0f), 1176.0f);
    EXPECT_FLOAT_EQ(FortuneSpinController::FinalAngle(2, 8, 3, 1.0f), 1209.0f);
    EXPECT_FLOAT_EQ(FortuneSpinController::FinalAngle(0, 8, 0, 0.0f), 22.5f);
}

TEST_F(FortuneWheel, TicketsPayFirstThenGems)
{
    // A single slot makes the prize certain whatever is drawn.
    FortuneSpinController& wheel = Wheel({Coins(5)});
    CurrencyData::UpdateCurrency(Currency::Ticket, 2, true);
    CurrencyData::UpdateCurrency(Currency::Gem, 25, true);
    EXPECT_EQ(wheel.CurrentCurrencyIndex(), 0);
    EXPECT_EQ(wheel.priceText->Text(), "2/1");
    wheel.SpinByCurrency();
    wheel.SpinByCurrency(); // ignored while the board runs
    // The ticket is taken when the spin starts, before any prize is paid.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Ticket), 1);
    AdvanceSeconds(FortuneSpinController::WIND_UP_SECONDS + FortuneSpinController::SPIN_SECONDS +
                   0.5);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 5);
    EXPECT_FALSE(wheel.IsSpinning());

    CurrencyData::UpdateCurrency(Currency::Ticket, -1, true);
    EXPECT_EQ(wheel.CurrentCurrencyIndex(), 1) << "no tickets: the wheel asks for gems";
    wheel.SpinByCurrency();
    // 25 - 10: a spin costs ten gems, also taken at the start.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 15);
}

TEST_F(FortuneWheel, TheSlotAtThePointerIsPaidOnceAndASpinIsCounted)
{
    int spins = 0;
    const Ref<SceneObject> listener = SceneObject::Create("Listener");
    WorldEventSystem::Named(FortuneSpinController::SPIN_EVENT).Subscribe(*listener, [&] {
        ++spins;
    });
    // Each slot pays a different power of ten, so the total names the slot; paying slot 2 twice
    // would give 200, which matches none.
    FortuneSpinController& wheel = Wheel({Coins(1), Coins(10), Coins(100), Coins(1000)});
    CurrencyData::UpdateCurrency(Currency::Ticket, 1, true);
    wheel.SpinByCurrency();
    AdvanceSeconds(FortuneSpinController::WIND_UP_SECONDS + FortuneSpinController::SPIN_SECONDS +
                   0.5);
    EXPECT_EQ(spins, 1);
    // The board stopped with a slot under the pointer: that slot, and only it, paid.
    const float share = 360.0f / 4.0f;
    // Whole turns are dropped first. With four slots of 90 degrees, a rest at 225 is slot 2, which
    // pays 100.
    const float angle = std::fmod(wheel.BoardAngle(), 360.0f);
    const int atPointer = static_cast<int>(angle / share);
    const int paid = CurrencyData::GetCurrency(Currency::Coin);
    EXPECT_EQ(paid, static_cast<int>(std::pow(10, atPointer)));
}

TEST_F(FortuneWheel, ClosingDuringASpinGrantsItOnce)
{
    FortuneSpinController& wheel = Wheel({Coins(7)});
    CurrencyData::UpdateCurrency(Currency::Ticket, 1, true);
    wheel.SpinByCurrency();
    StepFrames(10);
    wheel.Owner().SetActive(false);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 7);
    // Switched on again for longer than a spin, the wheel must not resume the one it has already
    // paid.
    wheel.Owner().SetActive(true);
    AdvanceSeconds(FortuneSpinController::SPIN_SECONDS + 2);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 7);
}

TEST_F(FortuneWheel, AProductSlotOffersThePartsInTurnAndTheLastOnceAllAreOwned)
{
    const auto slot = Parts({0, 1, 2});
    parts.Purchase(*parts.At(0));
    EXPECT_EQ(slot->CurrentReward(), parts.At(1));
    FortuneSpinController& wheel = Wheel({slot});
    slot->OnReceived(wheel);
    EXPECT_TRUE(parts.IsPurchased(*parts.At(1)));
    EXPECT_EQ(slot->CurrentReward(), parts.At(2));
    slot->OnReceived(wheel);
    // Everything owned: the last part stays on offer and pays a third of its price.
    EXPECT_EQ(slot->CurrentReward(), parts.At(2));
    slot->OnReceived(wheel);
    // 30 / 3. The exact 10 also shows that the two grants before it left no gems behind.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 10);
}

} // namespace
} // namespace palomir
