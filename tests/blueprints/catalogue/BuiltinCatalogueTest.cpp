/*
 * Guards the built-in blueprints that ship with the game and the loader that reads them. The
 * shipped catalogue is checked against a frozen list of names and ids, and each entry against the
 * block palette and the size and level rules. Small entries made in memory cover prices, buying
 * and lookup beside the player's own collection. Finally, faulty JSON must be refused with the
 * path of the field at fault.
 */
#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/catalogue/BuiltinCatalogueLoader.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/tags/CategoryNames.h"
#include "foundation/settings/DataFolder.h"
#include "online/player/CurrencyData.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/ContentError.h"

#include <gtest/gtest.h>

#include <map>

namespace palomir {
namespace {

// Loaded on first use and shared by the tests of this file, so its entries must be treated as
// read-only.
const std::shared_ptr<const BuiltinBlueprintDefine>& Shipped()
{
    static const std::shared_ptr<const BuiltinBlueprintDefine> catalogue =
        BuiltinCatalogueLoader::LoadFiles(PALOMIR_ASSET_DIR, PALOMIR_BAKED_DIR);
    return catalogue;
}

// Players' worlds and owned lists name built-in blueprints by these ids, in this order: an
// entry may be appended, never changed, moved or removed.
const std::vector<std::pair<std::string, std::string>> FROZEN = {
    {"Garden Shed", "R2FyZGVuIFNoZWQkKIA3k2LrPHmV6j_u5Ryf"},
    {"Market Stall", "TWFya2V0IFN0YWxs5mbNRNK63h1oDLwXUssiBw"},
    {"Snowman", "U25vd21hbogKvnQVm73D5JKYv6jLLlg"},
    {"Village Well", "VmlsbGFnZSBXZWxs2AxPTWgVI5Y4P-91bi7iQw"},
    {"Park Fountain", "UGFyayBGb3VudGFpblKxRYcUJOmIEyJv-GG3EM0"},
    {"Lakeside Cabin", "TGFrZXNpZGUgQ2FiaW4zqqhoU_MVXD9L-FivUcx3"},
    {"Treehouse", "VHJlZWhvdXNlEWOQHdTzTH7UmxEhlwIlIQ"},
    {"Cosy Cottage", "Q29zeSBDb3R0YWdlTiXfQ-aIqwWXVGKJobvvvQ"},
    {"Hot Air Balloon", "SG90IEFpciBCYWxsb29u-ll_9AHmzrEMrf5yP166uw"},
    {"Horse Stable", "SG9yc2UgU3RhYmxlQuZdvjXvH6kk1EXRYS0VGQ"},
    {"Red Barn", "UmVkIEJhcm5Ou3eNs4pzjmSXVXNzqh_n"},
    {"Desert Pyramid", "RGVzZXJ0IFB5cmFtaWQg4wzX7UnsP735iQPRzNRl"},
    {"Windmill", "V2luZG1pbGyLTM-D0ahrN9QTVfIakquK"},
    {"Corner Bakery", "Q29ybmVyIEJha2VyeU5d8fuNHPF-ez8nodnmjc4"},
    {"Lighthouse", "TGlnaHRob3VzZZCaIFJeXArQ7eJnncz1fnY"},
    {"Little School", "TGl0dGxlIFNjaG9vbBSRwd7w-fk6-QzFjeAOxBo"},
    {"Jolly Tavern", "Sm9sbHkgVGF2ZXJujM-9sQl0cqZ-AAoQqFTvYQ"},
    {"Town Hall", "VG93biBIYWxso2ad4W3eXY7oIhWUHZXa_w"},
    {"Greek Temple", "R3JlZWsgVGVtcGxloOzWFH-jaS9dHvNt99SjCg"},
    {"Clock Tower", "Q2xvY2sgVG93ZXKnpY73AAAbJW_y8LxPKgbO"},
    {"Gothic Chapel", "R290aGljIENoYXBlbHuIStvSGKsVPGlm5mK8qMU"},
    {"Castle Keep", "Q2FzdGxlIEtlZXBQ5aAnZ_eAnrp4McrBnYkh"},
    {"Colosseum", "Q29sb3NzZXVtQEkit6GzOfnZ_9chU0xv_g"},
    {"Football Stadium", "Rm9vdGJhbGwgU3RhZGl1bf9JSaZpfHE6wjN_UXP_Q3Y"},
    {"Desert Palace", "RGVzZXJ0IFBhbGFjZZxB-ykR82bKrZQDsQ_HPRY"},
    {"Neon Tower", "TmVvbiBUb3dlci4XTTOh4Wf1m4EehIYqbDU"},
};

TEST(BuiltinCatalogue, ShippedEntriesKeepTheirNamesAndCells)
{
    const auto& entries = Shipped()->builtinBlueprintInfos;
    // Entries appended after the frozen ones are allowed. A shorter catalogue stops the test here,
    // before the loop could index past its end.
    ASSERT_GE(entries.size(), FROZEN.size());
    for (size_t i = 0; i < FROZEN.size(); ++i) {
        EXPECT_EQ(entries[i].displayName, FROZEN[i].first) << "entry " << i;
        // The id follows from the name and the cells, so an edit to a shipped building shows up
        // here even if its name and place stay the same.
        EXPECT_EQ(entries[i].blueprint->UniqueId(), FROZEN[i].second) << "entry " << i;
    }
}

TEST(BuiltinCatalogue, EveryShippedBlueprintCanBeBuiltByAPlayer)
{
    const BlockPallete& palette = *ShippedPalette();
    const auto& entries = Shipped()->builtinBlueprintInfos;
    std::map<int, int> bands; // 0: under 400 blocks, 1: under 1000, 2: more
    for (const BuiltinBlueprintInfo& info : entries) {
        const BluePrint& b = *info.blueprint;
        SCOPED_TRACE(info.displayName);
        // The checks below read the word grid directly, so an entry without one must end the test
        // first.
        ASSERT_TRUE(b.HasWordGrid());
        bool bottomUsed = false;
        for (int x = 0; x < b.size.x; ++x) {
            for (int z = 0; z < b.size.z; ++z) {
                bottomUsed |= b.CellAt(b.IndexOf(x, 0, z)) != 0;
            }
        }
        EXPECT_TRUE(bottomUsed) << "the bottom layer is empty";
        for (const uint16_t cell : b.neoBlockMap) {
            if (cell == 0) {
                continue;
            }
            // The low 11 bits hold the block id and the top two the facing: 0x4005 is id 5 with
            // facing 1.
            const int id = cell & 0x7FF;
            const BlockType* type = palette.GetUnsafeBlock(id);
            // The lookup may give null for an unknown id, so this has to be an assertion: the next
            // lines use the pointer.
            ASSERT_NE(type, nullptr) << "id " << id;
            EXPECT_NE(type->blockGroup, BlockGroup::None) << type->blockName;
            EXPECT_FALSE(type->isDevOnly) << type->blockName;
            // A block that has no direction must be stored with facing 0.
            EXPECT_TRUE(type->isDirectional || (cell >> 14) == 0) << type->blockName;
        }
        // The limits belong to the larger band: 399 blocks are small, 400 medium, 1000 large.
        const int band = b.blockCount < 400 ? 0 : b.blockCount < 1000 ? 1 : 2;
        ++bands[band];
        const int32_t size = band == 0   ? BluePrint::Small
                             : band == 1 ? BluePrint::Medium
                                         : BluePrint::Large;
        // Comparing the masked tags with a single value also fails an entry that carries two size
        // tags or none.
        EXPECT_EQ(info.category & (BluePrint::Small | BluePrint::Medium | BluePrint::Large), size);
        EXPECT_GE(info.levelRequired, 1);
        EXPECT_LE(info.levelRequired, BuiltinBlueprintInfo::MAX_LEVEL_REQUIRED);
        // Every tag has a name for the picker's filters.
        for (int bit = 0; bit < 31; ++bit) {
            if (info.category & (1 << bit)) {
                EXPECT_FALSE(CategoryNames::Of(static_cast<BluePrint::Category>(1 << bit)).empty());
            }
        }
    }
    EXPECT_GE(entries.size(), 24u);
    for (int band = 0; band < 3; ++band) {
        // A band with no entries reads as 0 from the map and fails like any other that is too
        // small.
        EXPECT_GE(bands[band], 5) << "band " << band;
    }
    // The first entry is a small gift.
    EXPECT_EQ(entries[0].costAmount, 0);
    EXPECT_LT(entries[0].blueprint->blockCount, 100);
    EXPECT_EQ(entries[0].LevelRequired(), 1);
}

// The coin balance is static and would carry over into later tests, so it is reset after each one.
class CatalogueRules : public ::testing::Test {
protected:
    void TearDown() override { CurrencyData::Reset(); }
    // Builds a single row of `blocks` cells, all filled with id 1, so the length of the row is
    // also the number of blocks.
    static BuiltinBlueprintInfo Entry(int level, int cost, int blocks)
    {
        BuiltinBlueprintInfo info;
        std::vector<uint16_t> cells(static_cast<size_t>(blocks), 1);
        info.blueprint = std::make_shared<const BluePrint>(
            BluePrint::FromCells("E", {blocks, 1, 1}, std::move(cells)));
        info.levelRequired = level;
        info.costAmount = cost;
        return info;
    }
};

TEST_F(CatalogueRules, LevelPriceAndSortOrder)
{
    // A level of 12 in the data is capped at 7 when read through the method; the field keeps the
    // raw number.
    EXPECT_EQ(Entry(12, 0, 1).LevelRequired(), 7);
    EXPECT_EQ(Entry(3, 0, 1).LevelRequired(), 3);
    EXPECT_EQ(Entry(3, 0, 1200).SortPoint(), 271200);
    // The discounted price rounds halves to even; whether one can buy uses it unrounded.
    EXPECT_EQ(Entry(1, 25, 1).Price(), 22);
    EXPECT_EQ(Entry(1, 100, 1).Price(), 90);
    EXPECT_EQ(Entry(1, 0, 1).Price(), 0);
    CurrencyData::UpdateCurrency(Currency::Coin, 90, false);
    EXPECT_TRUE(Entry(1, 100, 1).CanBuy());
    // 101 costs 90.9 after the discount, just above the 90 coins held.
    EXPECT_FALSE(Entry(1, 101, 1).CanBuy());
    // The amount is added to the balance, so a negative one spends: 90 - 68 = 22.
    CurrencyData::UpdateCurrency(Currency::Coin, -68, false); // 22 left
    // The price shown is 22 and 22 coins are held, yet the unrounded 22.5 is what counts, so the
    // purchase is refused.
    EXPECT_FALSE(Entry(1, 25, 1).CanBuy());
}

TEST(BuiltinCatalogue, LookupFindsBuiltinsFirstThenTheCollectionByIdAndInfoByObject)
{
    TempFolder folder("catalogue");
    // Set before the collection is touched, so that imports below work against this test's own
    // folder.
    DataFolder::SetPath(folder.String());
    BlueprintCollection::Clear();
    const BuiltinBlueprintDefine& define = *Shipped();
    const BuiltinBlueprintInfo& shed = define.builtinBlueprintInfos[0];
    EXPECT_EQ(define[shed.blueprint->UniqueId()], shed.blueprint);
    // Compared by address: the lookup returns the catalogue's own entry, not a copy of it.
    EXPECT_EQ(define.GetBuiltinInfo(*shed.blueprint), &shed);

    // A file with the same name and cells has the same id, but is not the built-in one.
    const auto copy = BlueprintCollection::ImportBlueprint(shed.blueprint->ToBytes());
    EXPECT_EQ(copy->UniqueId(), shed.blueprint->UniqueId());
    // Info is found by the object itself. An equal id is not enough, so an imported copy does not
    // take on the built-in's price or level.
    EXPECT_EQ(define.GetBuiltinInfo(*copy), nullptr);
    // Both the catalogue and the collection now hold this id, and the catalogue is asked first.
    EXPECT_EQ(define[copy->UniqueId()], shed.blueprint);

    const auto own = BlueprintCollection::ImportBlueprint(
        BluePrint::FromCells("Mine", {1, 1, 1}, {4}).ToBytes());
    EXPECT_EQ(define[own->UniqueId()], own);
    EXPECT_EQ(define["unknown"], nullptr);
    // The collection and the data path are shared by the whole process, so both are let go before
    // the folder leaves scope.
    BlueprintCollection::Clear();
    DataFolder::SetPath("");
}

TEST(BuiltinCatalogue, ContentMistakesNameTheirField)
{
    const auto cells = BluePrint::FromCells("Hut", {1, 1, 1}, {4}).ToBytes();
    // Stands in for the baked files: only the key "hut" has bytes, and any other key reports a
    // missing file.
    const auto files = [&](const std::string& key) -> std::optional<std::vector<uint8_t>> {
        if (key == "hut") {
            return cells;
        }
        return std::nullopt;
    };
    const std::string good = R"("key": "hut", "name": "Hut", "category": ["Small"],
        "level": 1, "cost": 0, "maxBuild": 1, "rewards": [["Coin", 5]])";
    const auto text = [](const std::string& entry) {
        return R"({"blueprints": [{)" + entry + "}]}";
    };
    // The sound entry is loaded first, which shows that the refusals below come from the mistakes
    // and not from the wrapping text.
    EXPECT_EQ(BuiltinCatalogueLoader::Load(text(good), "c.json", files)
                  ->builtinBlueprintInfos[0]
                  .rewardList,
              (std::vector<std::pair<Currency, int>>{{Currency::Coin, 5}}));
    // Each entry is paired with the path its error must carry. The file holds a blueprint named
    // "Hut", so "Shed" fails on the name, and rewards[0][0] points at the currency within the
    // first reward.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("key": "barn", "name": "Hut", "category": [], "level": 1, "cost": 0,
            "maxBuild": 1, "rewards": [])",
         "blueprints[0].key"},
        {R"("key": "hut", "name": "Shed", "category": [], "level": 1, "cost": 0,
            "maxBuild": 1, "rewards": [])",
         "blueprints[0].name"},
        {R"("key": "hut", "name": "Hut", "category": ["Huge"], "level": 1, "cost": 0,
            "maxBuild": 1, "rewards": [])",
         "blueprints[0].category[0]"},
        {R"("key": "hut", "name": "Hut", "category": [], "level": 0, "cost": 0,
            "maxBuild": 1, "rewards": [])",
         "blueprints[0].level"},
        {R"("key": "hut", "name": "Hut", "category": [], "level": 1, "cost": -5,
            "maxBuild": 1, "rewards": [])",
         "blueprints[0].cost"},
        {R"("key": "hut", "name": "Hut", "category": [], "level": 1, "cost": 0,
            "maxBuild": 1, "rewards": [["Stars", 3]])",
         "blueprints[0].rewards[0][0]"},
        {R"("key": "hut", "name": "Hut", "category": [], "level": 1, "cost": 0,
            "rewards": [])",
         "blueprints[0].maxBuild"},
    };
    for (const auto& [entry, field] : cases) {
        try {
            BuiltinCatalogueLoader::Load(text(entry), "c.json", files);
            // Reached only if Load did not throw. It records a failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << entry;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Field(), field);
            EXPECT_EQ(error.File(), "c.json");
        }
    }
}

} // namespace
} // namespace palomir
