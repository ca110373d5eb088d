// Hint arrows from hint blocks, the arrow table, and the hint button's prices and countdown.
#include "blocklogic/progress/ProgressHolder.h"
#include "blocklogic/sign/HintFunction.h"
#include "community/hint/HintButton.h"
#include "community/hint/HintInstance.h"
#include "community/hint/HintVisual.h"
#include "foundation/hub/Currency.h"
#include "online/player/CurrencyData.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

// Follows hints from both ends: how stored bytes become an arrow with a turn, a length and a cell
// offset, and how the hint button charges for a hint and counts it down. Bytes written by
// HintFunction are read back through HintVisual, so the two have to agree on the encoding. Coins
// and the showing state are static, which is why the fixture resets them before each button test.
// Hints added through the button land in a table that is also static and is cleared where it is
// used.
TEST(HintArrow, TheBytesGiveTheArrowsTurnLengthAndReach)
{
    struct Case {
        std::vector<uint8_t> bytes;
        glm::vec3 euler;
        glm::ivec3 offset;
    };
    // The first byte is the length and the last is half the turn in degrees: 90 gives 180, so a
    // full circle fits in one byte.
    const Case cases[] = {
        {{5, 0, 0}, {0, 0, 0}, {0, 0, 5}},
        // A half turn about the vertical axis: straight back, with no stray cell to the side.
        {{3, 0, 90}, {0, 180, 0}, {0, 0, -3}},
    };
    for (const Case& c : cases) {
        const auto arrow = HintVisual::ArrowOf(c.bytes);
        ASSERT_TRUE(arrow.has_value());
        EXPECT_EQ(arrow->euler, c.euler);
        EXPECT_EQ(arrow->length, static_cast<float>(c.bytes[0]));
        EXPECT_EQ(arrow->offset, c.offset) << int(c.bytes[2]);
    }
    // Another player's short hint is none.
    EXPECT_FALSE(HintVisual::ArrowOf(std::vector<uint8_t>{4, 90}).has_value());
}

TEST(HintArrow, AnArrowReachesTheDestinationItsBlockStores)
{
    // One destination for each direction along the two level axes. The offsets are compared
    // exactly, so a lost sign or a rounding slip in the turn shows up.
    for (const glm::ivec3 destination :
         {glm::ivec3(0, 0, 4), glm::ivec3(4, 0, 0), glm::ivec3(0, 0, -6), glm::ivec3(-3, 0, 0)}) {
        const HintFunction::HintBytes bytes = HintFunction::ToBytes(destination);
        const auto arrow = HintVisual::ArrowOf(bytes);
        ASSERT_TRUE(arrow.has_value());
        EXPECT_EQ(arrow->offset, destination);
    }
}

class HintButtonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        CurrencyData::ResetForTests();
        HintInstance::ResetForTests();
        Ref<SceneObject> o = SceneObject::Create("Hint");
        button = &o->AddComponent<HintButton>();
        button->countDownText =
            Ref<UiText>(SceneObject::Create("Seconds", o)->AddComponent<UiText>());
        button->price = SceneObject::Create("Price", o);
        button->coinPrice = SceneObject::Create("Coins", button->price);
        button->adPrice = SceneObject::Create("Ad", button->price);
        // A frame passes so that the button is running before the progress event is raised.
        StepFrames(1);
        // The button shows once a course registers its first milestone.
        ProgressHolder::OnProgressReady().Raise();
        StepFrames(1);
    }
    void TearDown() override
    {
        CurrencyData::ResetForTests();
        EngineFixture::TearDown();
    }
    // UpdateCurrency takes a change, not a total: going from 150 to 450 passes 300.
    void SetCoins(int coins)
    {
        CurrencyData::UpdateCurrency(Currency::Coin,
                                     coins - CurrencyData::GetCurrency(Currency::Coin), false);
    }

    HintButton* button = nullptr;
};

TEST_F(HintButtonTest, TheCountdownShowsWholeSecondsAndEndsAFrameAfterZero)
{
    ASSERT_TRUE(button->Owner().ActiveSelf());
    button->time = 2.0f;
    button->StartCountdown();
    EXPECT_EQ(button->countDownText->Text(), "2s");
    EXPECT_TRUE(HintInstance::IsHintShowing());
    EXPECT_FALSE(button->price->ActiveSelf());
    // Half a second is left and the text reads "1s", so the seconds are rounded up.
    AdvanceSeconds(1.5);
    EXPECT_EQ(button->countDownText->Text(), "1s");
    // The total is now 2.1 seconds, far enough past zero for the frame that ends the countdown.
    AdvanceSeconds(0.6);
    EXPECT_FALSE(button->IsCounting());
    EXPECT_TRUE(button->price->ActiveSelf());
    EXPECT_FALSE(HintInstance::IsHintShowing());
}

TEST_F(HintButtonTest, CoinsPayThreeHintsADayAndEveryClickCounts)
{
    // A hint costs 200, as the drop from 450 to 250 below shows. With 150 the click buys nothing
    // and takes nothing, yet still adds to the day's count.
    SetCoins(150);
    button->OnClick();
    EXPECT_EQ(HintButton::HintShowedToday(), 1);
    EXPECT_FALSE(button->IsCounting()) << "not enough coins";
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 150);

    SetCoins(450);
    button->OnClick();
    EXPECT_TRUE(button->IsCounting());
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 250);
    button->OnClick(); // ignored while a hint runs
    EXPECT_EQ(HintButton::HintShowedToday(), 2);

    // Waits out the running hint, since a click during it would be ignored.
    AdvanceSeconds(button->time + 1.0);
    button->OnClick();
    EXPECT_EQ(HintButton::HintShowedToday(), 3);
    // The second paid hint takes 200 from 250. With three clicks counted, the price switches from
    // coins to an ad, whatever is left in the purse.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 50);
    EXPECT_FALSE(button->coinPrice->ActiveSelf()) << "the fourth is offered for an ad";
    EXPECT_TRUE(button->adPrice->ActiveSelf());
}

TEST(HintTable, TheFirstArrowOfACellStaysAndTheRunnersReadIt)
{
    // The table is static, so hints from elsewhere must go before the size is checked.
    HintInstructions::Clear();
    HintButton::AddHint({1, 2, 3}, {0, 0, 5});
    // A second arrow for the same cell is dropped; it does not replace the first.
    HintButton::AddHint({1, 2, 3}, {4, 0, 0});
    const glm::ivec3* arrow = HintInstructions::Find({1, 2, 3});
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(*arrow, glm::ivec3(0, 0, 5));
    EXPECT_EQ(HintButton::InstructionList().size(), 1u) << "the runners read the same table";
}

} // namespace
} // namespace palomir
