/*
 * Follows a gift from its bytes or the editor's typed text to the claim and the payout. Reading
 * malformed input gives an empty optional, which the tests of GiftData and GiftInputPopup check
 * without entering a world. The claim tests move between worlds: Giftbox keeps the claims of the
 * current world in a cache and in a file shared by worlds whose ids are equal modulo 4. Dropping
 * the cache is what makes the next question read the file.
 */
#include "blocklogic/giftbox/Giftbox.h"
#include "blocklogic/giftbox/GiftData.h"
#include "blocklogic/giftbox/GiftInputPopup.h"

#include <gtest/gtest.h>

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"
#include "online/player/CurrencyData.h"
#include "platform/Files.h"
#include "storage/world/WorldState.h"
#include "tests/blocklogic/support/VisitedWorldsFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

using test::Hex;

TEST(GiftData, ReadsCurrenciesAndWholeItems)
{
    // Three 16-bit amounts, low byte first, then items of four bytes: 0A 00 is 10, and 00 07 00 03
    // is kind 0, id 7, last value 3. The two bytes left over are too few for an item.
    const auto gift = GiftData::Read(Hex("0A 00 00 00 05 00  00 07 00 03  02 09"));
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->coins, 10);
    EXPECT_EQ(gift->gems, 0);
    EXPECT_EQ(gift->experience, 5);
    ASSERT_EQ(gift->items.size(), 1u) << "a short trailing item is ignored";
    EXPECT_EQ(gift->items[0], (GiftData::Item{0, 7, 3}));
    EXPECT_EQ(GiftData::Read(gift->Write()), gift);
    // Amounts are signed, so FF FF reads as -1 and not as 65535.
    EXPECT_EQ(GiftData::Read(Hex("FF FF 00 00 00 00"))->coins, -1);
    EXPECT_FALSE(GiftData::Read(Hex("0A 00 00 00 05")).has_value())
        << "another player's short record is no gift";
}

TEST(GiftEditor, ReadsThreeAmountsAndAListOfItems)
{
    EXPECT_EQ(GiftInputPopup::ParseCurrencies("10, 0,5"), glm::ivec3(10, 0, 5));
    // Too few, too many, a word, a fraction and nothing at all: exactly three whole numbers are
    // taken, with blanks allowed around them.
    for (const char* bad : {"10,0", "1,2,3,4", "ten,0,5", "1.5,0,0", ""}) {
        EXPECT_FALSE(GiftInputPopup::ParseCurrencies(bad).has_value()) << bad;
    }
    // The second item leaves out V2, which then counts as 0.
    const auto items = GiftInputPopup::ParseItems(R"([{"Key":0,"V1":7,"V2":3},{"Key":1,"V1":2}])");
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(*items, (std::vector<GiftData::Item>{{0, 7, 3}, {1, 2, 0}}));
    // Empty text is a valid empty list here, unlike for the currencies.
    EXPECT_EQ(GiftInputPopup::ParseItems(""), std::optional(std::vector<GiftData::Item>{}));
    for (const char* bad : {"{", R"({"Key":0})", R"([{"V1":7}])", R"([{"Key":"a","V1":1}])"}) {
        EXPECT_FALSE(GiftInputPopup::ParseItems(bad).has_value()) << bad;
    }
}

class GiftClaims : public VisitedWorldsFixture {
protected:
    // With the cache gone, claims can only come back from the file.
    void Forget() override { Giftbox::ResetCacheData(); }
};

TEST_F(GiftClaims, EachWorldRemembersItsOwnClaimsInASharedFile)
{
    const glm::ivec3 box{4800, 61, 4802};
    EXPECT_TRUE(Giftbox::CanReceive(box));
    Giftbox::AddReceivePos(box);
    EXPECT_FALSE(Giftbox::CanReceive(box));
    // Worlds 7 and 11 write to the same file, yet a box claimed in one is still open at the same
    // position in the other.
    Enter(11); // 11 mod 4 is 3, as for 7
    EXPECT_EQ(Giftbox::GiftboxDataFileName(), "giftbox_3.dat");
    EXPECT_TRUE(Giftbox::CanReceive(box));
    Giftbox::AddReceivePos({1, 2, 3});
    Enter(7);
    EXPECT_EQ(Giftbox::ReceivePos(), std::vector<glm::ivec3>{box}) << "read back from the file";
    Enter(11);
    EXPECT_EQ(Giftbox::ReceivePos(), std::vector<glm::ivec3>{glm::ivec3(1, 2, 3)});
}

TEST_F(GiftClaims, ClaimsTravelAsAnObjectGraph)
{
    // Covers negative coordinates, a negative world id and a world without claims.
    const Giftbox::Claims claims = {{7, {{1, 2, 3}, {-4, 5, 6}}}, {-1, {}}};
    EXPECT_EQ(Giftbox::ReadClaims(Giftbox::WriteClaims(claims)), claims);
    EXPECT_FALSE(Giftbox::ReadClaims(Hex("00 01 02 03")).has_value());
}

TEST_F(GiftClaims, AnUnreadableFileCountsAsNoClaims)
{
    Files::CreateFolder(folder.String() + "/Progress");
    // The bytes are compressed properly, so unpacking succeeds and it is reading the claims inside
    // that fails.
    Files::Write(folder.String() + "/Progress/giftbox_3.dat", ByteEncoder::Compress(Hex("01 02")));
    EXPECT_TRUE(Giftbox::ReceivePos().empty());
    Giftbox::AddReceivePos({1, 1, 1});
    Giftbox::ResetCacheData();
    EXPECT_EQ(Giftbox::ReceivePos().size(), 1u) << "the next claim wrote the file anew";
}

TEST_F(GiftClaims, AGiftPaysItsPositiveAmountsAndSkipsItemsThatNameNothing)
{
    CurrencyData::ResetForTests();
    // The balances are noted first, so that the checks depend only on what the gift adds.
    const int coins = CurrencyData::GetCurrency(Currency::Coin);
    const int gems = CurrencyData::GetCurrency(Currency::Gem);
    const int exp = CurrencyData::GetCurrency(Currency::Exp);
    GiftData gift;
    gift.coins = 10;
    gift.gems = -3;
    gift.experience = 5;
    // None of these items names anything that can be given; they must not stop the currencies from
    // being paid.
    gift.items = {{0, 30000, 3}, {1, 999, 0}, {2, 999, 0}, {9, 1, 1}};
    Giftbox::Receive(gift);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), coins + 10);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), gems) << "a negative amount gives nothing";
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Exp), exp + 5);
}

} // namespace
} // namespace palomir
