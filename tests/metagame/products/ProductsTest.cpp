/*
 * Checks how products are bought, given back in part, kept as ownership bits and synced with a
 * server, and how the mount catalogue is parsed and searched. A test catalogue owns products of
 * any price, and a scripted server answers its requests. Products are added before Init, which
 * asks the server for its copy of the bits; that reply is merged with the bits held locally.
 * Purchases mark the catalogue dirty until a push succeeds. The mount tests at the end need
 * neither catalogue nor server.
 */
#include "metagame/mounts/MountDefine.h"
#include "metagame/products/CurrencyProducts.h"
#include "metagame/products/ProductInfo.h"
#include "metagame/products/ProductProvider.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/root/GlobalData.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/player/CurrencyData.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace palomir {
namespace {

// A product whose price each test picks. An empty currency means it is not sold for one, which the
// tests use for products earned by watching ads. Zero and negative costs are allowed and have
// their own cases below.
class PricedProduct : public ProductInfo {
public:
    PricedProduct(int cost, std::optional<Currency> currency) : cost(cost), currency(currency) {}
    int CostAmount() const override { return cost; }
    std::optional<Currency> CostType() const override { return currency; }
    int cost;
    std::optional<Currency> currency;
};

class Catalogue : public ProductProvider {
public:
    // Becomes the first part of the stored key: the ad count of product 0 is read below as 3_0_ad.
    int FeatureId() const override { return 3; }
    size_t Count() const override { return products.size(); }
    // The vector keeps ownership, and the index is not range-checked, so it must be below Count.
    ProductInfo* At(size_t index) override { return products[index].get(); }
    // The reference points at a heap object, so it stays valid when later calls make the vector
    // grow. Clearing products ends it.
    PricedProduct& Add(int cost, std::optional<Currency> currency = Currency::Coin)
    {
        products.push_back(std::make_unique<PricedProduct>(cost, currency));
        return *products.back();
    }
    std::vector<std::unique_ptr<PricedProduct>> products;
};

/// Catalogues talking to a scripted server; the root object is a real one for the pushes.
class Products : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        UseApiBase(api.ApiBase());
        // No saved wallet is given, so balances start at zero; the exact sums in the currency test
        // rely on that.
        CurrencyData::Load(nullptr, 0);
        // A valid but empty list is the default answer, so Init adds no bits unless a test scripts
        // another reply first.
        api.SetOther(200, R"({"data":{"user_meta":[]}})");
    }
    // Runs Init and waits until no request is pending, then steps one more frame, so the caller
    // sees the bits with the server's reply already merged. The ASSERT leaves only this helper: on
    // a timeout the test is marked failed but goes on.
    void InitCatalogue()
    {
        catalogue.Init();
        ASSERT_TRUE(Pump([] { return Http::Pending() == 0; }));
        StepFrames(1);
    }
    int Coins() const { return CurrencyData::GetCurrency(Currency::Coin); }

    ScriptedServer api;
    Catalogue catalogue;
};

TEST_F(Products, ARepeatGrantGivesBackAThirdOfAPositivePriceOnly)
{
    // The amount given back is a third, rounded down: 300 gives 100, 5 gives 1 and 2 gives 0.
    const struct {
        int cost;
        std::optional<Currency> currency;
        Currency paid;
        int back;
    } cases[] = {
        {300, Currency::Coin, Currency::Coin, 100},
        {5, Currency::Gem, Currency::Gem, 1},
        {2, Currency::Coin, Currency::Coin, 0},
        {-5, Currency::Coin, Currency::Coin, 0}, // gift-only: nothing is taken
        {9, std::nullopt, Currency::Coin, 0},    // paid by ads: nothing to give back
        {9, Currency::Ads, Currency::Coin, 0},
    };
    for (const auto& c : cases) {
        catalogue.products.clear();
        PricedProduct& product = catalogue.Add(c.cost, c.currency);
        InitCatalogue();
        product.Purchase();
        // The gift-only case, with its cost of -5, is let off the ownership check.
        ASSERT_TRUE(product.IsPurchased() || c.cost <= 0) << c.cost;
        // Taken after the first grant, so the difference holds only what the repeat gave back.
        const int before = CurrencyData::GetCurrency(c.paid);
        product.Purchase();
        EXPECT_EQ(CurrencyData::GetCurrency(c.paid) - before, c.back) << c.cost;
    }
}

TEST_F(Products, AFreeProductIsOwnedWithoutABit)
{
    PricedProduct& product = catalogue.Add(0);
    InitCatalogue();
    EXPECT_TRUE(product.IsPurchased());
    // Ownership of a free product follows from its price and not from the stored bits, so code
    // that reads the bits directly sees it as not owned.
    EXPECT_FALSE((*catalogue.purchasedProducts)[0]);
}

TEST_F(Products, TheServersBitsAreAddedToTheDevicesAndNeverClearThem)
{
    for (int i = 0; i < 3; ++i) {
        catalogue.Add(10);
    }
    // The server knows products 1 and 9 (written by a longer catalogue).
    std::vector<bool> remote(10, false);
    remote[1] = remote[9] = true;
    api.SetOther(
        200,
        nlohmann::json{{"data", {{"user_meta", {{{"metadata", ByteEncoder::ToBase64(remote)}}}}}}}
            .dump());
    // Holding the reply back fixes the order: Init asks, product 0 is bought, then the server's
    // bits arrive. A merge that replaced the local bits instead of adding to them would lose
    // product 0.
    Http::SetStalled(true);
    catalogue.Init();
    catalogue.products[0]->Purchase(); // bought before the server's copy arrives
    Http::SetStalled(false);
    ASSERT_TRUE(Pump([] { return Http::Pending() == 0; }));
    StepFrames(1);
    const std::vector<bool>& bits = *catalogue.purchasedProducts;
    // The merged bits must be as long as the server's ten, though this catalogue has three
    // products; otherwise bit 9 would be dropped.
    ASSERT_GE(bits.size(), 10u);
    EXPECT_TRUE(bits[0]);
    EXPECT_TRUE(bits[1]);
    EXPECT_FALSE(bits[2]);
    EXPECT_TRUE(bits[9]);
}

TEST_F(Products, AnEmptyOrMissingServerCopyChangesNothing)
{
    // The replies are an object without the list, an empty list, and text that is not JSON.
    for (const char* reply : {R"({"data":{}})", R"({"data":{"user_meta":[]}})", "rubbish"}) {
        catalogue.products.clear();
        catalogue.Add(10).Purchase();
        // Wipes whatever the purchase above stored, so Init must end with two false bits, one for
        // each product, whatever the reply.
        Prefs::DeleteAll();
        catalogue.Add(10);
        api.SetOther(200, reply);
        InitCatalogue();
        EXPECT_EQ(*catalogue.purchasedProducts, std::vector<bool>(2, false)) << reply;
    }
}

TEST_F(Products, WatchedAdsGrantTheProductAtItsPrice)
{
    PricedProduct& product = catalogue.Add(3, std::nullopt);
    InitCatalogue();
    // Two of the three ads are already counted, so the next one reaches the price of 3 and grants
    // the product.
    product.SetAdPurchasedCount(2);
    product.AdPurchased();
    EXPECT_TRUE(product.IsPurchased());
    EXPECT_EQ(product.AdPurchasedCount(), 3);
    EXPECT_EQ(Prefs::GetInt("3_0_ad"), 3);
}

TEST_F(Products, CurrencyProductsGrantTheirAmount)
{
    // Here the count multiplies a fixed amount, 4 × 25 = 100. The single-currency product below
    // takes the count as the amount itself, so 7 adds 7.
    CurrencyProduct gift(Currency::Coin, 25);
    gift.Purchase(4); // a mail that gifts four of them
    EXPECT_EQ(Coins(), 100);
    SingleCurrencyProduct coins(Currency::Coin);
    coins.Purchase(7);
    EXPECT_EQ(Coins(), 107);
    // Announced before the call because the refusal logs an error; the balance must stay at 107.
    ExpectErrors(1);
    coins.Purchase(); // "Cannot purchase currency"
    EXPECT_EQ(Coins(), 107);
}

TEST_F(Products, AFailedPushIsSentAgainAndMaintenanceKeepsItWaiting)
{
    PricedProduct& product = catalogue.Add(10);
    InitCatalogue();
    product.Purchase();
    ASSERT_TRUE(catalogue.isDirty);
    api.SetOther(500, "{}");
    // Push clears the flag as soon as the request is sent, before the answer is known. The 500
    // reply then has to set it again, or the purchase would never be sent.
    catalogue.Push();
    EXPECT_FALSE(catalogue.isDirty); // handed over
    ASSERT_TRUE(Pump([] { return Http::Pending() == 0; }));
    StepFrames(1);
    EXPECT_TRUE(catalogue.isDirty); // refused: the next round sends it again

    ServerStateChecker::SetSessionTimeout(true);
    ServerStateChecker::SetServerMaintaining(true);
    catalogue.Push();
    // Read without pumping: during maintenance Push leaves the flag set, where the push above
    // cleared it at once.
    EXPECT_TRUE(catalogue.isDirty);

    // The maintenance state is static, so the next push would be held back as well if it were not
    // reset.
    ServerStateChecker::ResetMaintainState();
    api.SetOther(200, R"({"data":{}})");
    catalogue.Push();
    ASSERT_TRUE(Pump([] { return Http::Pending() == 0; }));
    StepFrames(1);
    EXPECT_FALSE(catalogue.isDirty);
    const auto seen = api.Requests();
    EXPECT_EQ(seen.back().path, "/api/v1/user-metas");
}

TEST(Mounts, TheEquippedIdIsTenBitsLowestFirst)
{
    const std::vector<bool> bits = MountDefine::EquippedBits(5);
    // 5 is binary 101, so bits 0 and 2 are set. Ten bits take two bytes: the first eight make 0x05
    // and the last two leave 0x00.
    EXPECT_EQ(bits, (std::vector<bool>{true, false, true, false, false, false, false, false, false,
                                       false}));
    EXPECT_EQ(ByteEncoder::ToByteArray(bits), (std::vector<uint8_t>{0x05, 0x00}));
}

TEST(Mounts, TheCatalogueFiltersAndFallsBackToItsFirstMount)
{
    const auto catalogue = MountCatalogueLoader::Parse(R"({"mounts":[
        {"id":"pony","name":"Pony","price":0,"currency":"Coin","gravity":-1,"icon":"p"},
        {"id":"owl","name":"Owl","price":60,"currency":"Gem","gravity":0,"icon":"o"},
        {"id":"kite","name":"Kite","price":5,"currency":"Ads","gravity":2,"icon":"k"}]})",
                                                       "mounts.json");
    ASSERT_EQ(catalogue->Count(), 3u);
    // Gravity sorts the mounts: 0 is flying, a negative value is ground, and the kite's 2 belongs
    // to neither list.
    ASSERT_EQ(catalogue->Flying().size(), 1u);
    EXPECT_EQ(catalogue->Flying()[0]->mountID, "owl");
    EXPECT_EQ(catalogue->Ground().size(), 1u); // positive gravity is neither
    EXPECT_EQ(catalogue->FindMount(std::string_view("nope"))->mountID, "pony");
    EXPECT_EQ(catalogue->FindMount(7)->mountID, "pony");
    // FindMount falls back to the first mount for an unknown id or number, while FindMountInfo
    // answers null, so its callers must check.
    EXPECT_EQ(catalogue->FindMountInfo(7), nullptr);
}

TEST(Mounts, AWrongFieldIsNamed)
{
    try {
        MountCatalogueLoader::Parse(R"({"mounts":[{"id":"pony","name":"Pony","price":"free"}]})",
                                    "mounts.json");
        FAIL() << "a text price was taken";
    } catch (const std::runtime_error& e) {
        // The message must carry the file name passed to Parse, the index of the entry and the
        // field, so a content fault can be found from the text alone.
        EXPECT_NE(std::string(e.what()).find("mounts.json: mounts[0].price"), std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace palomir
