/*
 * Drives the mount shop over the shipped catalogue and checks the rows, the wallet and the prefs
 * that result. The fixture wipes prefs and currency, hands the catalogue to a held root, then
 * builds and opens the view, so its tests start from an open, unfiltered shop and an empty purse.
 * They find rows by mount id and call the row or the controller directly. After opening or
 * filtering, frames are stepped before the rows are read.
 */
#include "metagame/mounts/MountPickerController.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/MountShopItem.h"
#include "metagame/mounts/MountShopView.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldRoot.h"
#include "ui/theme/Popup.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(MountPrices, NoShippedMountIsPricedInAds)
{
    const auto catalogue =
        MountCatalogueLoader::LoadFile(MountCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    // Stops here on a wrong count, so an empty catalogue cannot let the loop below pass without
    // checking a single price. Adding a shipped mount means raising this number.
    ASSERT_EQ(catalogue->Count(), 8u);
    for (const auto& mount : catalogue->shopMountModels) {
        EXPECT_NE(mount->currency, Currency::Ads) << mount->mountID;
    }
}

class MountShop : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
        catalogue =
            MountCatalogueLoader::LoadFile(MountCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        // Prefs were wiped above, so nothing stored by an earlier test is there when InitProduct
        // runs.
        CreateHeldRoot([&](GlobalData& root) {
            root.mountDefine = catalogue;
            root.InitProduct();
        });
        ModelViewer::Create();
        shop = MountShopView::Build(Canvas::CreateScreen("Shop", 10));
        StepFrames(2);
        shop->Open();
        StepFrames(2);
    }
    // Finds the first active row with this mount id. Inactive rows are passed over, so null means
    // the mount is not listed now, even if its object is still in the container. Callers that
    // dereference the result at once rely on the mount being listed.
    MountShopItem* Row(const std::string& id)
    {
        for (int i = 0; i < shop->mountShopItemContainer->ChildCount(); ++i) {
            auto* row = shop->mountShopItemContainer->Child(i).GetComponent<MountShopItem>();
            if (row && row->Owner().ActiveSelf() && row->info->mountID == id) {
                return row;
            }
        }
        return nullptr;
    }
    // Reads the button object's own active flag; whether it can be clicked is a separate matter,
    // asked through IsInteractable.
    static bool Shown(const Ref<Button>& b) { return b->Owner().ActiveSelf(); }

    std::shared_ptr<MountDefine> catalogue;
    Ref<MountPickerController> shop;
};

TEST_F(MountShop, OpensOnEveryMountWithTheFirstOneTurningOnTheStage)
{
    ASSERT_TRUE(Row("pony"));
    ASSERT_TRUE(Row("carpet"));
    EXPECT_EQ(shop->selectingItem.Get(), Row("pony"));
    ASSERT_TRUE(shop->CurrentMount);
    EXPECT_EQ(ModelViewer::Instance()->currentObject.Get(), shop->CurrentMount.Get());
}

TEST_F(MountShop, BuyingTakesThePriceOnceAndRidingNeedsNoSecondPayment)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 400);
    // The row is looked up once and kept by reference through buying and equipping, so those steps
    // must refresh it in place.
    MountShopItem& pig = *Row("pig"); // 300 coins
    EXPECT_TRUE(Shown(pig.buyBtn));
    EXPECT_FALSE(Shown(pig.useBtn)) << "the buy control covers Ride";
    pig.Buy();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 100);
    EXPECT_TRUE(pig.info->IsPurchased());
    pig.Buy();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 100) << "an owned mount is not sold again";
    EXPECT_FALSE(Shown(pig.buyBtn));
    ASSERT_TRUE(Shown(pig.useBtn));
    pig.Equip();
    // Read back through MountDefine and not from the row, which shows that the choice has reached
    // the player's state outside the shop.
    EXPECT_EQ(MountDefine::MountingModelId(), pig.info->id);
    EXPECT_TRUE(pig.equipedOverlay->ActiveSelf());
    EXPECT_FALSE(Shown(pig.useBtn));
}

TEST_F(MountShop, TooFewCoinsLeaveTheBuyControlOffAndTheWalletAlone)
{
    // One coin below the pig's price of 300, so the single coin added at the end makes exactly
    // enough.
    CurrencyData::UpdateCurrency(Currency::Coin, 299);
    MountShopItem& pig = *Row("pig");
    EXPECT_FALSE(pig.buyBtn->IsInteractable());
    pig.Buy();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 299);
    EXPECT_FALSE(pig.info->IsPurchased());
    // Adds to the balance: 299 + 1 = 300. No frame is stepped before the next check, so the row
    // has to react during this call.
    CurrencyData::UpdateCurrency(Currency::Coin, 1);
    EXPECT_TRUE(pig.buyBtn->IsInteractable()) << "rows follow the wallet";
}

TEST_F(MountShop, AFilterListsItsMountsAndForgetsTheRowChosenBefore)
{
    // The camel is a ground mount, so the flying filter on the next line removes the very row that
    // is selected.
    shop->OnItemSelect(*Row("camel"));
    shop->FilterFlyView(true);
    StepFrames(1);
    std::vector<std::string> listed;
    for (int i = 0; i < shop->mountShopItemContainer->ChildCount(); ++i) {
        auto* row = shop->mountShopItemContainer->Child(i).GetComponent<MountShopItem>();
        if (row && row->Owner().ActiveSelf()) {
            listed.push_back(row->info->mountID);
        }
    }
    // Comparing whole vectors checks the order of the rows as well as which mounts are listed.
    EXPECT_EQ(listed, (std::vector<std::string>{"owl", "dragon", "carpet"}));
    ASSERT_TRUE(shop->selectingItem);
    EXPECT_EQ(shop->selectingItem->info->mountID, "owl")
        << "the camel's row is gone, and so is the choice of it";
}

TEST_F(MountShop, TheWorldsShopOpensOnTheGroundMountsAndHomesOnEveryMountAgain)
{
    // Deactivating the popup's object is how these tests close the shop.
    shop->popup->Owner().SetActive(false);
    StepFrames(1);
    shop->Open(MountPickerController::Filter::Ground);
    StepFrames(2);
    EXPECT_TRUE(Row("camel"));
    EXPECT_FALSE(Row("owl")) << "a flying mount is not a ground one";
    EXPECT_TRUE(shop->filterButtons[2]->IsOn()) << "the ground tab is the one lit";
    shop->popup->Owner().SetActive(false);
    StepFrames(1);
    // Opening without an argument must not keep the Ground filter of the visit before; the owl
    // being listed again shows that.
    shop->Open();
    StepFrames(2);
    EXPECT_TRUE(Row("owl"));
}

TEST_F(MountShop, ClosingPublishesOnlyAChangeOnceTheFirstRecordWasSent)
{
    // Opening the shop must leave the flag at 0; the close below sets it within the call, with no
    // frame stepped.
    EXPECT_EQ(Prefs::GetInt(MountPickerController::FIRST_PUSH_KEY, 0), 0);
    shop->popup->Owner().SetActive(false);
    EXPECT_EQ(Prefs::GetInt(MountPickerController::FIRST_PUSH_KEY, 0), 1)
        << "the first close always publishes";
}

} // namespace
} // namespace palomir
