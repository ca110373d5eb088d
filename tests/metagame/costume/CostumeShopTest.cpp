/*
 * Drives the costume shop through its rows and controller, and checks the results in the wallet,
 * in product ownership, in the worn set and on the mannequin. Buying charges coins or waits for
 * completed ads, then marks the product purchased and wears the part, while selecting a row only
 * dresses the mannequin. Wallet, worn set and services are static state, so they are reset before
 * each test. Tests filter to a slot first and then look up its rows.
 */
#include "metagame/costume/CostumeShopController.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumeItem.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/CostumeShopView.h"
#include "metagame/products/ProductInfo.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "online/sync/CostumeData.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldRoot.h"
#include "tests/support/ScriptedRewardedAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace palomir {
namespace {

TEST(CostumeShopPrice, IsNineTenthsRoundedHalfToEven)
{
    // Halves go to the even neighbour: 4.5 becomes 4, 13.5 becomes 14 and 22.5 becomes 22. Plain
    // rounding up would give 5 and 23 for the first and third.
    const struct {
        int cost;
        int price;
    } cases[] = {{5, 4}, {15, 14}, {25, 22}, {100, 90}, {0, 0}};
    for (const auto& c : cases) {
        CostumeBodyPartData part;
        part.costAmount = c.cost;
        EXPECT_EQ(CostumeShopController::ShopPrice(part), c.price) << c.cost;
    }
}

class CostumeShop : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
        CostumeData::ResetForTests();
        ServiceManager::ResetForTests();
        catalogue = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        // The catalogue is assigned first, so that it is in place when InitProduct runs.
        CreateHeldRoot([&](GlobalData& root) {
            root.costumePartDefine = catalogue;
            root.InitProduct();
            root.Owner().AddComponent<ServiceManager>().Init();
        });
        // The script keeps following `adCompletes`, so a test can change the outcome of the next
        // ad by setting the flag.
        ads.emplace(adCompletes);
        ModelViewer::Create();
        shop = CostumeShopView::Build(Canvas::CreateScreen("Shop", 10), catalogue);
        StepFrames(4);
        shop->Open();
        StepFrames(2);
    }
    void TearDown() override
    {
        ads.reset();
        ServiceManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // Finds a row among those of the current filter. An id from another slot throws, which fails
    // the test with the id in the message instead of handing back a null row.
    CostumeItem& Row(const std::string& id)
    {
        for (const Ref<CostumeItem>& row : shop->costumeItems) {
            if (row && row->data->costumeId == id) {
                return *row;
            }
        }
        throw std::runtime_error("no row " + id);
    }
    // Products go by the catalogue's own `id` field, not by the costume's text id, so the text id
    // is translated through the catalogue first.
    ProductInfo& Product(const std::string& id)
    {
        return *GlobalData::Instance()->GetProduct(CostumePartDefine::FEATURE_ID,
                                                   (*catalogue)[id]->id);
    }
    static bool Shown(const Ref<Button>& button) { return button->Owner().ActiveInHierarchy(); }
    // The worn set holds pairs whose second part is the costume id, so this finds a part in
    // whichever slot it sits.
    static bool Wearing(const std::string& id)
    {
        const auto& set = CostumeData::CostumeSetIds();
        return std::any_of(set.begin(), set.end(), [&](const auto& e) { return e.second == id; });
    }

    std::shared_ptr<CostumePartDefine> catalogue;
    Ref<CostumeShopController> shop;
    // Declared before `ads`, so it is destroyed after it and outlives the script that uses it.
    bool adCompletes = true;
    std::optional<ScriptedRewardedAds> ads;
};

TEST_F(CostumeShop, APartForACentBelowTheWalletIsBoughtWornAndTriedOn)
{
    // 95 lies between the shop price of 90 and the full cost of 100, so the purchase succeeds only
    // at the reduced price and leaves 5.
    CurrencyData::UpdateCurrency(Currency::Coin, 95);
    shop->Filter(CostumeType::Shoes);
    CostumeItem& row = Row("redSneakers"); // 100 coins, sold for 90
    EXPECT_EQ(row.costTxt->Text(), "90");
    ASSERT_TRUE(Shown(row.buyBtn));
    EXPECT_FALSE(Shown(row.equipBtn)) << "the buy control covers Equip";
    ASSERT_TRUE(row.buyBtn->IsInteractable());

    row.OnBuyClick();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 5);
    EXPECT_TRUE(Product("redSneakers").IsPurchased());
    EXPECT_TRUE(Wearing("redSneakers"));
    EXPECT_FALSE(shop->Mannequin()->Pieces(CostumeType::Shoes).empty());
    EXPECT_FALSE(Shown(row.buyBtn));
    EXPECT_TRUE(row.equipOverlay->ActiveSelf());
}

TEST_F(CostumeShop, TooFewCoinsShowThePriceInRedAndBuyNothing)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 89);
    shop->Filter(CostumeType::Shoes);
    CostumeItem& row = Row("redSneakers");
    EXPECT_FALSE(row.buyBtn->IsInteractable());
    EXPECT_EQ(row.costTxt->Colour(), row.notEnoughMoneyColor);
    // Goes past the disabled button, so the controller has to check the wallet itself: 89 is one
    // coin short of 90.
    shop->Buy(row);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 89);
    EXPECT_FALSE(Product("redSneakers").IsPurchased());
    EXPECT_FALSE(Wearing("redSneakers"));
}

TEST_F(CostumeShop, AnAdPaidPartCountsOnlyCompletedAdsThenIsWorn)
{
    shop->Filter(CostumeType::Head);
    CostumeItem& hair = Row("dHead"); // free, so it is owned
    // The hair is put on first so that the ears, which share the Head slot, have something to
    // replace.
    shop->OnEquip(hair);
    ASSERT_TRUE(hair.equipOverlay->ActiveSelf());
    CostumeItem& row = Row("bunnyEars"); // one ad
    EXPECT_EQ(row.costTxt->Text(), "0/1");
    // An ad that is broken off must leave the counter at 0/1 and the part unbought.
    adCompletes = false;
    row.OnBuyClick();
    StepFrames(4);
    EXPECT_FALSE(Product("bunnyEars").IsPurchased());
    EXPECT_EQ(row.costTxt->Text(), "0/1");

    adCompletes = true;
    row.OnBuyClick();
    StepFrames(4);
    EXPECT_TRUE(Product("bunnyEars").IsPurchased());
    EXPECT_TRUE(Wearing("bunnyEars"));
    EXPECT_EQ(shop->selectedItem.Get(), &row);
    EXPECT_TRUE(row.equipOverlay->ActiveSelf());
    EXPECT_FALSE(hair.equipOverlay->ActiveSelf()) << "the hair it replaced still said Worn";
    EXPECT_TRUE(Shown(hair.equipBtn));
}

TEST_F(CostumeShop, RowsListOwnedPartsFirstAndNewerPartsFirstWithinEach)
{
    // Bought before the filter is applied, so the rows are listed with the crown already owned.
    Product("goldCrown").Purchase();
    shop->Filter(CostumeType::Head);
    std::vector<std::string> order;
    for (const Ref<CostumeItem>& row : shop->costumeItems) {
        order.push_back(row->data->costumeId);
    }
    // The crown and the free hair are owned and come first. The gift hat is not owned, so it leads
    // the second group by being newer, not by being a gift.
    EXPECT_EQ(order, (std::vector<std::string>{"goldCrown", "dHead", "partyHat", "bunnyEars",
                                               "wizardHat", "redCap"}));
    CostumeItem& gift = Row("partyHat");
    EXPECT_EQ(gift.equippedTxt->Text(), "Gift item");
    EXPECT_FALSE(Shown(gift.buyBtn));
    EXPECT_FALSE(Shown(gift.equipBtn));
    // Nothing was equipped in this test, so the hair is worn from the starting look.
    CostumeItem& worn = Row("dHead");
    EXPECT_TRUE(worn.equipOverlay->ActiveSelf());
    EXPECT_FALSE(Shown(worn.equipBtn));
}

TEST_F(CostumeShop, TryingOnChangesTheMannequinButNotWhatIsWorn)
{
    shop->Filter(CostumeType::Back);
    shop->OnItemSelect(Row("angelWings"));
    EXPECT_FALSE(shop->Mannequin()->Pieces(CostumeType::Back).empty());
    EXPECT_FALSE(Wearing("angelWings"));
    // Equipping, unlike selecting, changes the worn set. The backpack is put on while the wings of
    // the same slot are only being tried.
    Row("backpack").OnEquip();
    EXPECT_TRUE(Wearing("backpack"));
    EXPECT_TRUE(Row("backpack").equipOverlay->ActiveSelf());
}

} // namespace
} // namespace palomir
