/*
 * Checks what a finished blueprint pays, how the reward screen explains it, and the cover that
 * locks a control until the first blueprint is built. Tests raise OnBlueprintComplete with a
 * blueprint; the popup compares it with the catalogue in the global root and decides whether a
 * later Claim pays. Paying depends on the blueprint's built count against maxBuild, so that count
 * and the coins are shared state which each test must start from zero.
 */
#include "blueprints/reward/BlueprintOverlayLock.h"
#include "blueprints/reward/BlueprintProgressTracker.h"
#include "blueprints/reward/BlueprintRewardPopup.h"
#include "blueprints/reward/BlueprintRewardPopupView.h"

#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldRoot.h"
#include "tests/support/UiDriver.h"
#include "ui/theme/ThemeParts.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Reward : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        CurrencyData::Reset();
        auto catalogue = std::make_shared<BuiltinBlueprintDefine>();
        BuiltinBlueprintInfo hut;
        hut.blueprint =
            std::make_shared<const BluePrint>(BluePrint::FromCells("Hut", {1, 1, 1}, {4}));
        hut.displayName = "Little Hut";
        hut.rewardList = {{Currency::Coin, 25}, {Currency::Exp, 5}};
        hut.maxBuild = 2;
        catalogue->builtinBlueprintInfos.push_back(hut);
        // The entry is a copy, but it shares the blueprint pointer with the catalogue. That
        // matters, as only the catalogue's own blueprint object earns rewards.
        entry = catalogue->builtinBlueprintInfos[0];
        // The root with the catalogue is in place before the popup is created.
        CreateHeldRoot([&](GlobalData& root) { root.builtinBlueprintDefine = catalogue; });
        popup = Ref<BlueprintRewardPopup>(
            SceneObject::Create("Reward")->AddComponent<BlueprintRewardPopup>());
        // Removed before and after each test, so nothing stored under this blueprint's key carries
        // over from one to the next.
        Prefs::DeleteKey("bc_" + entry.blueprint->UniqueId());
    }
    void TearDown() override
    {
        Prefs::DeleteKey("bc_" + entry.blueprint->UniqueId());
        CurrencyData::Reset();
        EngineFixture::TearDown();
    }
    int Coins() const { return CurrencyData::GetCurrency(Currency::Coin); }

    BuiltinBlueprintInfo entry;
    Ref<BlueprintRewardPopup> popup;
};

// One completion is good for one payment. The first Claim uses it up, and the two after it add
// nothing, whatever their factor.
TEST_F(Reward, ACompletionPaysItsScaledRewardsOnceHoweverOftenClaimed)
{
    SignalHub::OnBlueprintComplete().Raise(*entry.blueprint);
    ASSERT_TRUE(popup->IsRewardable());
    EXPECT_EQ(entry.blueprint->BuiltCount(), 1);
    popup->Claim(1);
    popup->Claim(1); // a second press while the popup fades
    popup->Claim();
    EXPECT_EQ(Coins(), 28) << "25 coins × 1.1, halves to even";
    // 5 × 1.1 = 5.5, rounded to the even 6.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Exp), 6);
    // The next completion pays again, doubled for an ad.
    SignalHub::OnBlueprintComplete().Raise(*entry.blueprint);
    popup->Claim(2);
    // The factor applies after rounding: 28 × 2 = 56, where doubling 27.5 first would have given
    // 55.
    EXPECT_EQ(Coins(), 28 + 56);
}

// With maxBuild at 2, the loop uses up both paid completions without claiming them and the third
// one is past the limit. Rewards left unclaimed are not saved up: the Claim afterwards answers for
// the last completion only and pays 0.
TEST_F(Reward, CompletionsPastTheLimitCountButPayNothing)
{
    for (int i = 0; i < entry.maxBuild; ++i) {
        SignalHub::OnBlueprintComplete().Raise(*entry.blueprint);
    }
    SignalHub::OnBlueprintComplete().Raise(*entry.blueprint);
    EXPECT_EQ(entry.blueprint->BuiltCount(), 3);
    EXPECT_FALSE(popup->IsRewardable());
    popup->Claim(1);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(Reward, ABlueprintOfTheCollectionHasNoRewards)
{
    // The same name and cells as the catalogue's, read from a file: another object.
    const BluePrint copy = BluePrint::FromCells("Hut", {1, 1, 1}, {4});
    SignalHub::OnBlueprintComplete().Raise(copy);
    EXPECT_FALSE(popup->IsRewardable());
    EXPECT_TRUE(popup->CurrentRewardList().empty());
    // A completed copy does not raise the count of the catalogue's blueprint, so it cannot use up
    // its paid builds.
    EXPECT_EQ(entry.blueprint->BuiltCount(), 0);
}

// Goes through three outcomes on one screen: an own blueprint, a catalogue one past its limit, and
// one that pays. Each completion has to redo all the panels, or the note and the offer of the
// round before would remain.
TEST_F(Reward, TheScreenSaysWhyNothingIsPaidAndOffersNoAdThen)
{
    const Ref<BlueprintRewardPopup> shown =
        BlueprintRewardPopupView::Build(Canvas::CreateScreen("Rewards", 0));
    const BluePrint own = BluePrint::FromCells("Hut", {1, 1, 1}, {4});
    SignalHub::OnBlueprintComplete().Raise(own);
    EXPECT_FALSE(shown->receivablePanel->ActiveSelf());
    EXPECT_FALSE(shown->doubleOffer->ActiveSelf());
    EXPECT_TRUE(shown->unreceivableNote->Owner().ActiveSelf());
    EXPECT_EQ(shown->unreceivableNote->Text(), "Your own blueprints earn no reward.");
    EXPECT_EQ(shown->coinReward->Text(), "+0");

    // The count is already 2 of 2, so the completion raised next is the third.
    entry.blueprint->SetBuiltCount(entry.maxBuild);
    SignalHub::OnBlueprintComplete().Raise(*entry.blueprint);
    EXPECT_EQ(shown->unreceivableNote->Text(), "Already rewarded for this one.");
    EXPECT_FALSE(shown->doubleOffer->ActiveSelf());

    // Back to zero, so the next completion is the first again and earns its reward.
    entry.blueprint->SetBuiltCount(0);
    SignalHub::OnBlueprintComplete().Raise(*entry.blueprint);
    EXPECT_TRUE(shown->receivablePanel->ActiveSelf());
    EXPECT_TRUE(shown->doubleOffer->ActiveSelf());
    EXPECT_FALSE(shown->unreceivableNote->Owner().ActiveSelf());
    EXPECT_EQ(shown->coinX2Reward->Text(), "+56");
}

// The products are 5.5, 16.5 and 27.5. The middle one tells the rounding rules apart: half to even
// gives 16, while rounding halves up would give 17.
TEST(RewardScale, ListedAmountsArePaidTimesOnePointOneHalvesToEven)
{
    EXPECT_EQ(BlueprintRewardPopup::Scaled(5), 6);
    EXPECT_EQ(BlueprintRewardPopup::Scaled(15), 16);
    EXPECT_EQ(BlueprintRewardPopup::Scaled(25), 28);
}

// The lock lies over the button instead of disabling it, so the click is still delivered but never
// reaches the button's handler.
TEST_F(Reward, TheLockTakesItsControlsPressesUntilTheFirstBlueprintIsBuilt)
{
    Ref<SceneObject> screen = Canvas::CreateScreen("Locked", 0);
    int pressed = 0;
    Ref<SceneObject> button =
        ThemeParts::ThickButton(screen, {"Capture", ButtonRole::Secondary, [&] { ++pressed; }, ""});
    button->GetComponent<UiRect>()->SetSizeDelta({200.0f, 64.0f});
    const Ref<BlueprintOverlayLock> lock = BlueprintOverlayLock::CoverUntilFirstBuild(button);
    ASSERT_TRUE(lock);
    // The text uses the catalogue entry's display name, not the blueprint's own name "Hut".
    EXPECT_EQ(lock->lockText->Text(), "Build <color=#8AEAC5>Little Hut</color><br> to unlock");
    StepFrames(2);
    ASSERT_TRUE(UiDriver::Click("Capture"));
    StepFrames(3);
    EXPECT_EQ(pressed, 0) << "the cover takes the press";

    entry.blueprint->SetBuiltCount(1);
    // Hiding and showing the button makes the lock read the built count again.
    button->SetActive(false);
    button->SetActive(true);
    StepFrames(2);
    ASSERT_TRUE(UiDriver::Click("Capture"));
    StepFrames(3);
    EXPECT_EQ(pressed, 1) << "looked at again when shown, and gone once the hut is built";
}

} // namespace
} // namespace palomir
