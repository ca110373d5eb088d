/*
 * Runs the currency cheat for one frame and checks that it sets coins and gems to the same top
 * value and leaves experience alone.
 */
#include "blueprints/devtools/CheatCurrency.h"

#include "online/player/CurrencyData.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Cheat : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The currency amounts are static and outlive a test, so they are reset after the engine
        // is up.
        CurrencyData::Reset();
    }
};

TEST_F(Cheat, FillsCoinsAndGemsToTheTopAndTakesTheExcessAway)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 120);
    // Starts 6 above the top, so the cheat has to subtract here, while the coins have to rise by
    // 999879.
    CurrencyData::UpdateCurrency(Currency::Gem, 1000005);
    CurrencyData::UpdateCurrency(Currency::Exp, 40);
    SceneObject::Create("Cheat", {}, [](SceneObject& o) { o.AddComponent<CheatCurrency>(); });
    StepFrames(1);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 999999);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 999999);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Exp), 40) << "only coins and gems";
}

} // namespace
} // namespace palomir
