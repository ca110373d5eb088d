// Every signal, floor and sound block can be found in the inventory and has a help page.
#include "actors/inventory/Inventory.h"
#include "blocklogic/multicell/StructureItems.h"
#include "foundation/settings/Settings.h"
#include "tests/blocklogic/support/LogicWorld.h"
#include "ui/help/HowToPlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace palomir {
namespace {

// Both ids have to match on the same page; a page about the item with another block's picture does
// not count.
bool HasPage(int itemId, int imageBlock)
{
    for (const HowToPlayData& topic : HowToPlay::DefaultTopics()) {
        for (const HowToPlayPage& page : topic.pages) {
            if (page.relatedItemId == itemId && page.imageBlock == imageBlock) {
                return true;
            }
        }
    }
    return false;
}

TEST(LogicContent, EveryMachineFloorAndMusicBlockIsListedWithAHelpPage)
{
    const auto palette = BoundPalette();
    // The inventory's lists are shared by the whole program. They are filled here from the
    // palette, the structures are added as items of their own, and the Clear at the end keeps them
    // from later tests.
    InventoryItems::Bake(palette);
    StructureItems::Install(*palette);
    for (const char* name :
         {"Push Button", "Switch Button", "Wire", "One-Way Relay", "Lamp", "Slide Floor",
          "Force Floor", "Booster Floor", "Stop Floor", "No-Jump Floor", "Spawn Pad", "Piano Block",
          "Guitar Block", "Violin Block", "Flute Block", "Trumpet Block", "Drum Block"}) {
        const BlockType& type = *palette->Find(name);
        // Only the block's own group is searched, so a block listed under a wrong tab fails too.
        const auto listed = Inventory::ItemsOfGroup(type.Group());
        EXPECT_TRUE(type.IsListingInInventory()) << name;
        EXPECT_NE(std::find(listed.begin(), listed.end(), type.blockId), listed.end()) << name;
        // A plain block is its own item, so the same id serves as item and as picture.
        EXPECT_TRUE(HasPage(type.blockId, type.blockId)) << name << " has no help page";
    }
    // A door's item id is not a block id: the item stands for the whole structure, and its help
    // page shows the lower door block instead.
    const int oakDoor = StructureItems::OAK_DOOR;
    const auto logic = Inventory::ItemsOfGroup(BlockGroup::Logic);
    EXPECT_NE(std::find(logic.begin(), logic.end(), oakDoor), logic.end()) << "doors are items";
    EXPECT_TRUE(HasPage(oakDoor, palette->Find("Oak Door")->blockId));
    const BlockType& hintFloor = *palette->Find("Hint Floor");
    EXPECT_EQ(hintFloor.Group(), BlockGroup::None) << "only developers place it";
    EXPECT_TRUE(HasPage(hintFloor.blockId, hintFloor.blockId));
    InventoryItems::Clear();
}

TEST(LogicContent, OnlyADeveloperHasTheTabOfBlocksOnlyDevelopersPlace)
{
    const auto palette = BoundPalette();
    InventoryItems::Bake(palette);
    const int giftBox = palette->Find("Gift Box")->blockId;
    // The tabs are fetched anew at each call, because they depend on the developer setting at that
    // moment.
    const auto hasNoneTab = [] {
        const auto& tabs = Inventory::DefaultTabs();
        return std::any_of(tabs.begin(), tabs.end(), [](const Inventory::Tab& t) {
            return t.blockGroup == BlockGroup::None;
        });
    };
    Settings::SetDeveloper(false);
    EXPECT_FALSE(hasNoneTab());
    // Hiding the tab is not enough: the gift box must not turn up in any of the other tabs either.
    for (const Inventory::Tab& tab : Inventory::DefaultTabs()) {
        const auto ids = Inventory::ItemsOfGroup(tab.blockGroup);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), giftBox), ids.end()) << tab.displayName;
    }
    Settings::SetDeveloper(true);
    ASSERT_TRUE(hasNoneTab());
    // The developers' tab is taken to be the last one, so a tab added behind it would break this
    // lookup.
    const auto all = Inventory::ItemsOfGroup(Inventory::DefaultTabs().back().blockGroup);
    EXPECT_NE(std::find(all.begin(), all.end(), giftBox), all.end());
    // The setting is global, so it is put back for the tests that follow.
    Settings::SetDeveloper(false);
    InventoryItems::Clear();
}

} // namespace
} // namespace palomir
