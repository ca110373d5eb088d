/*
 * Checks the emote catalogue and the picker's rules for playing and buying emotes. The fixture
 * clears stored state, builds a root holding the shipped emotes and the services, then adds
 * scripted adverts and an opened picker. Tests click or purchase a single item and read the
 * outcome from its lock overlay, the currency balance and the player's animator. Coin purchases
 * are checked at once, while adverts and the closing popup are given some frames first.
 */
#include "metagame/emotes/GesturePicker.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/mounts/MountCatalogue.h"
#include "actors/player/Player.h"
#include "foundation/root/GlobalData.h"
#include "metagame/emotes/GestureDataset.h"
#include "metagame/emotes/GestureItem.h"
#include "metagame/emotes/GesturePickerView.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Analytics.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/HeldRoot.h"
#include "tests/support/PlayerWorldFixture.h"
#include "tests/support/ScriptedRewardedAds.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace palomir {
namespace {

std::shared_ptr<GestureDataset> ShippedEmotes()
{
    return GestureCatalogueLoader::LoadFile(GestureCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
}

TEST(EmoteCatalogue, EightOrMoreEmotesWithClipsAFreeOneAndEveryWayToPay)
{
    const auto emotes = ShippedEmotes();
    ASSERT_GE(emotes->Count(), 8u);
    std::set<std::string> names;
    bool free = false;
    bool ads = false;
    std::set<Currency> currencies;
    for (const auto& emote : emotes->gestureDataList) {
        // insert reports false for a name already in the set, so a duplicate fails with its own
        // name. Names have to be unique because Item finds an emote by name.
        EXPECT_TRUE(names.insert(emote->gestureName).second) << emote->gestureName;
        EXPECT_FALSE(emote->clipTransition.empty());
        free = free || emote->costAmount == 0;
        // An emote without a cost type is one paid by adverts. A currency is counted below only
        // with a type and a positive amount, so a free emote marked Coin does not prove that
        // anything is sold for coins.
        ads = ads || !emote->costType;
        if (emote->costType && emote->costAmount > 0) {
            currencies.insert(*emote->costType);
        }
    }
    EXPECT_TRUE(free && ads);
    EXPECT_TRUE(currencies.count(Currency::Coin) && currencies.count(Currency::Gem));
}

TEST(EmoteCatalogue, AFaultyClipNamesTheEmoteAndItsClip)
{
    try {
        // The misspelt key is the fault under test and must stay as it is; the message has to lead
        // to the first clip of the first emote.
        GestureCatalogueLoader::Parse(R"({"emotes": [{"id": "x", "name": "X", "icon": "x",
            "amount": 0, "cost": "Coin", "clips": [{"name": "X", "lenght": 1}]}]})",
                                      "emotes.json");
        ADD_FAILURE() << "accepted a misspelt clip";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("emotes.json: emotes[0].clips[0]"), std::string::npos)
            << e.what();
    }
}

class Emotes : public PlayerWorldFixture {
protected:
    void SetUp() override
    {
        PlayerWorldFixture::SetUp();
        // Stored values, balances, services and logged events outlive a single test, so they are
        // cleared before the root and the picker are built on them.
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
        ServiceManager::ResetForTests();
        Analytics::Clear();
        emotes = ShippedEmotes();
        CreateHeldRoot([&](GlobalData& root) {
            // The dataset has to be in place before InitProduct runs, and the services are added
            // after both.
            root.gestureDataset = emotes;
            root.InitProduct();
            root.Owner().AddComponent<ServiceManager>().Init();
        });
        // The adverts go on following the adCompletes member, so a test can change the outcome
        // between two purchases.
        ads.emplace(adCompletes);
        StackedNoticeController::Create();
        picker = GesturePickerView::Build(Canvas::CreateScreen("Emotes", 10));
        StepFrames(2);
        picker->Toggle();
        StepFrames(2);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: adverts first, then the services, then the
        // world.
        ads.reset();
        ServiceManager::ResetForTests();
        PlayerWorldFixture::TearDown();
    }
    // Finds an item by its emote's name, passing over empty references. It throws instead of
    // returning null, so an emote renamed in the shipped data is reported by name.
    GestureItem& Item(const std::string& id)
    {
        for (const Ref<GestureItem>& item : picker->gestureItems) {
            if (item && item->gestureData->gestureName == id) {
                return *item;
            }
        }
        throw std::runtime_error("no emote " + id);
    }
    // An item counts as locked while the object that holds its buy button is active.
    static bool Locked(GestureItem& item) { return item.overlayBuyBtn->Owner().ActiveSelf(); }

    std::shared_ptr<GestureDataset> emotes;
    Ref<GesturePicker> picker;
    // Declared before ads, so it is destroyed after the object that follows it.
    bool adCompletes = true;
    std::optional<ScriptedRewardedAds> ads;
};

TEST_F(Emotes, AFreeEmotePlaysOnTheCharacterAndClosesThePicker)
{
    GestureItem& wave = Item("wave");
    EXPECT_FALSE(Locked(wave));
    wave.OnClick();
    EXPECT_TRUE(ThePlayer().animator->IsInjecting());
    // The emote starts within the click, but the popup is given thirty frames to close.
    StepFrames(30);
    EXPECT_FALSE(picker->popup->IsShown());
}

TEST_F(Emotes, ALockedEmoteIsBoughtForItsPriceOnlyWhenAffordable)
{
    GestureItem& clap = Item("clap"); // 100 coins
    ASSERT_TRUE(Locked(clap));
    CurrencyData::UpdateCurrency(Currency::Coin, 99);
    clap.Purchase();
    EXPECT_TRUE(Locked(clap));
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 99);
    // UpdateCurrency adds to the balance: 99 + 1 makes exactly the price of 100, and the purchase
    // leaves 0. The refused attempt at 99 must not have taken a coin.
    CurrencyData::UpdateCurrency(Currency::Coin, 1);
    clap.Purchase();
    EXPECT_FALSE(Locked(clap));
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 0);
    EXPECT_TRUE(clap.gestureData->IsPurchased());
}

TEST_F(Emotes, AnAdPaidEmoteCountsOnlyCompletedAds)
{
    GestureItem& facepalm = Item("facepalm"); // two ads
    facepalm.Purchase();
    StepFrames(4);
    EXPECT_TRUE(Locked(facepalm)) << "one ad of two";
    // The count of watched adverts goes 1, 1, 2: the skipped one neither adds to it nor resets it,
    // so the third purchase unlocks the emote.
    adCompletes = false;
    facepalm.Purchase();
    StepFrames(4);
    EXPECT_EQ(facepalm.gestureData->AdPurchasedCount(), 1) << "a skipped ad counts nothing";
    adCompletes = true;
    facepalm.Purchase();
    StepFrames(4);
    EXPECT_FALSE(Locked(facepalm));
}

TEST_F(Emotes, NothingPlaysWhileRiding)
{
    ThePlayer().Mounting(MountCatalogue::Find(MountCatalogue::Mounts().front().id));
    StepFrames(2);
    // Without a mount under the player the checks below would prove nothing about riding.
    ASSERT_TRUE(ThePlayer().CurrentMount());
    // Counted after mounting, so events logged by the ride itself do not disturb the comparison.
    const size_t events = Analytics::RecentEvents().size();
    Item("wave").OnClick();
    EXPECT_FALSE(ThePlayer().animator->IsInjecting());
    EXPECT_EQ(Analytics::RecentEvents().size(), events) << "no emote is logged";
    EXPECT_TRUE(picker->popup->IsShown());
}

} // namespace
} // namespace palomir
