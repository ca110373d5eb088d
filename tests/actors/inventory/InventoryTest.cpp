/*
 * Checks the item counts behind the hotbar and the inventory panel: spending, refilling, saving
 * and loading them, and listing items by group. Inventory is the face the game uses,
 * SharedInventory holds the counts, and InventoryItems is the table of known items baked from a
 * palette. Items sets up that table and records the signals sent; Shelves adds a toolbar and a
 * panel whose slots show the counts. The table and the counts are static, so both are reset around
 * each test.
 */
#include "actors/inventory/Inventory.h"

#include <gtest/gtest.h>

#include "actors/inventory/ToolBarSlot.h"
#include "actors/inventory/Toolbar.h"
#include "foundation/hub/SignalHub.h"
#include "online/player/SharedInventory.h"
#include "online/sync/SharedInventoryModel.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/InventoryItems.h"

#include <algorithm>

namespace palomir {
namespace {

BlockType Block(int id, BlockGroup group, int maxStack = 99, bool devOnly = false)
{
    BlockType type;
    type.blockId = static_cast<uint16_t>(id);
    type.blockGroup = group;
    type.maxStack = maxStack;
    type.isDevOnly = devOnly;
    return type;
}

/// A palette of six items: plain, two-group, uncounted, developer-only and special ones.
class Items : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto palette = std::make_shared<BlockPallete>();
        palette->Put(Block(1, BlockGroup::Base1));
        palette->Put(Block(2, BlockGroup::Base1 | BlockGroup::Color));
        palette->Put(Block(3, BlockGroup::Color));
        // A stack limit of 0 marks an item that is not counted; its slot shows no number.
        palette->Put(Block(4, BlockGroup::Base1, 0));
        palette->Put(Block(5, BlockGroup::Base1, 99, true));
        BlockType special = Block(6, BlockGroup::Special, 10);
        // With this off, Refill passes over the item, and RefillSpecial has to top it up by id.
        special.isAutoRefil = false;
        palette->Put(special);
        InventoryItems::Bake(palette);
        SharedInventory::ResetForTests();
        // Subscriptions are tied to a component, so the fixture needs one in the scene to listen
        // with.
        SignalHub::OnTryToUseEmptyBlock().Subscribe(*Holder(),
                                                    [this](int id) { empty.push_back(id); });
        Inventory::OnInventoryChange().Subscribe(*Holder(),
                                                 [this](int id) { changed.push_back(id); });
    }
    void TearDown() override
    {
        InventoryItems::Clear();
        SharedInventory::ResetForTests();
        EngineFixture::TearDown();
    }
    Component* Holder()
    {
        // The listener is made on first request and then reused. Its UiRect serves just as a
        // component to subscribe with.
        if (!holder) {
            holder = SceneObject::Create("Listener", {},
                                         [](SceneObject& o) { o.AddComponent<UiRect>(); });
        }
        return holder->GetComponent<UiRect>();
    }
    void SetCount(int id, int count)
    {
        // The first use fills the stacks, so this must happen before the difference is taken.
        // SetCount(1, 1) then adds 1 - 99 = -98; on an unfilled table the later fill could undo
        // the value.
        Inventory::EnsureCounts();
        // This goes past Inventory, so no change is announced and changed stays as it was. The
        // tests rely on that to tell silent changes from announced ones.
        SharedInventory::UpdateSharedItemCount(id, count - SharedInventory::GetItemCount(id));
    }

    Ref<SceneObject> holder;
    // Ids whose spending failed for lack of stock.
    std::vector<int> empty;
    // Ids of announced changes, where -1 stands for a refill of the whole table.
    std::vector<int> changed;
};

TEST_F(Items, SpendingTheLastOneWorksOnceAndThenAsksForARefill)
{
    SetCount(1, 1);
    EXPECT_TRUE(Inventory::UseItem(1));
    EXPECT_EQ(Inventory::GetItemCount(1), 0);
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_FALSE(Inventory::IsHaveBlock(1));

    EXPECT_FALSE(Inventory::UseItem(1));
    EXPECT_EQ(Inventory::GetItemCount(1), 0);
    EXPECT_EQ(changed, std::vector<int>{1}) << "a failed spend announces no change";
    // The successful spend that took the count to 0 sent no refill request; the single entry comes
    // from the second, failed attempt.
    EXPECT_EQ(empty, std::vector<int>{1});
}

TEST_F(Items, AStackSpentOnTheFirstDayIsStillSpentAfterARestart)
{
    // A value left under this key would make the model treat the start as a later one, and the
    // case tested is the very first.
    Prefs::DeleteKey("LastAutoRefill");
    SharedInventoryModel model;
    model.Load(nullptr); // a first start: every stack full
    const int full = InventoryItems::Find(1)->MaxStack();
    ASSERT_TRUE(SharedInventory::UseItem(1));
    const std::vector<uint8_t> deviceCopy = SharedInventory::Serialize();
    model.Load(&deviceCopy); // the next start reads it back
    // With a stack of 99 this expects 98. Filling the stacks again on the second load would give
    // 99 and lose the spending.
    EXPECT_EQ(SharedInventory::GetItemCount(1), full - 1);
}

TEST_F(Items, AnIdOutsideTheTableHasNothingAndCannotBeSpent)
{
    EXPECT_FALSE(Inventory::IsHaveBlock(77));
    EXPECT_EQ(Inventory::GetItemCount(77), 0);
    // The added 5 are dropped and not stored, so the count below stays 0.
    SharedInventory::UpdateSharedItemCount(77, 5); // a gift of an item this version lacks
    EXPECT_EQ(Inventory::GetItemCount(77), 0);
    EXPECT_FALSE(Inventory::UseItem(77));
    // An unknown id still asks for a refill when its use fails, just like an item that has run
    // out.
    EXPECT_EQ(empty, std::vector<int>{77});
}

TEST_F(Items, TheFirstItemUnderAnIdKeepsItAndADuplicateIsLogged)
{
    auto free = std::make_shared<BlockType>(Block(900, BlockGroup::Special));
    // It has the same contents as free but is another object. Identity decides what a duplicate
    // is, so this one is refused while adding free twice passes quietly.
    auto again = std::make_shared<BlockType>(Block(900, BlockGroup::Special));
    auto likeABlock = std::make_shared<BlockType>(Block(2, BlockGroup::Special));
    InventoryItems::Add(free);
    InventoryItems::Add(free); // the same item twice is no duplicate
    // The two logged errors must be announced before the calls that cause them.
    ExpectErrors(2);
    InventoryItems::Add(again);
    InventoryItems::Add(likeABlock);
    EXPECT_EQ(InventoryItems::Find(900), free.get());
    EXPECT_NE(InventoryItems::Find(2), likeABlock.get()) << "the block type keeps its id";
    EXPECT_EQ(std::count(InventoryItems::All().begin(), InventoryItems::All().end(), free.get()),
              1);
}

TEST_F(Items, TheFirstUseFindsEveryStackFull)
{
    // Nothing has set a count here, so the read itself triggers the first fill up to each item's
    // own limit.
    EXPECT_EQ(Inventory::GetItemCount(1), 99);
    EXPECT_EQ(Inventory::GetItemCount(6), 10);
}

TEST_F(Items, RefillsTopUpWithoutLoweringASurplus)
{
    SetCount(1, 0);
    SetCount(2, 150);
    SetCount(6, 0);
    // Clears whatever was recorded during the setup, so that the list checked at the end holds the
    // two refills alone.
    changed.clear();
    Inventory::Refill();
    // A refill takes the larger of count and limit: 0 becomes 99, while 150 is left alone.
    EXPECT_EQ(Inventory::GetItemCount(1), 99);
    EXPECT_EQ(Inventory::GetItemCount(2), 150) << "a gifted surplus stays";
    EXPECT_EQ(Inventory::GetItemCount(6), 0) << "special items refill one by one";
    Inventory::RefillSpecial(6);
    EXPECT_EQ(Inventory::GetItemCount(6), 10);
    EXPECT_EQ(changed, (std::vector<int>{-1, 6}));
}

TEST_F(Items, TabsListTheItemsCarryingEveryFlagOfTheirGroupLastFirst)
{
    struct Case {
        BlockGroup group;
        std::vector<int> ids;
    };
    // None asks for no flag, so it lists the six items, item 5 included. Base1 leaves out the
    // developer-only item 5, and the combined group needs both flags, which item 2 alone has.
    const Case cases[] = {
        {BlockGroup::None, {6, 5, 4, 3, 2, 1}},
        {BlockGroup::Base1, {4, 2, 1}},
        {BlockGroup::Color, {3, 2}},
        {BlockGroup::Base1 | BlockGroup::Color, {2}},
        {BlockGroup::Glass, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Inventory::ItemsOfGroup(c.group), c.ids) << static_cast<int>(c.group);
    }
}

TEST_F(Items, EveryBlockGroupHasATab)
{
    int covered = 0;
    for (const Inventory::Tab& tab : Inventory::DefaultTabs()) {
        covered |= static_cast<int>(tab.blockGroup);
    }
    // The flags of the tabs are joined bit by bit and must fill the 15 lowest bits. A new group
    // flag needs a tab and a wider mask here.
    EXPECT_EQ(covered, (1 << 15) - 1);
}

TEST_F(Items, SharedCountsRefuseOnlyDamagedCopies)
{
    auto bytes = [](const std::vector<std::pair<int32_t, int32_t>>& entries) {
        std::vector<uint8_t> out;
        for (auto [id, count] : entries) {
            for (int32_t v : {id, count}) {
                // Writes the lowest byte first, so an entry is 8 bytes: {1, 3} becomes 01 00 00 00
                // 03 00 00 00.
                for (int shift = 0; shift < 32; shift += 8) {
                    out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
                }
            }
        }
        return out;
    };
    std::vector<std::pair<int32_t, int32_t>> unknown;
    unknown.reserve(10);
    for (int i = 0; i < 10; ++i) {
        unknown.emplace_back(1000 + i, 50);
    }
    EXPECT_TRUE(SharedInventory::Validate(bytes({{1, 3}, {2, 0}}))) << "low counts are no damage";
    EXPECT_FALSE(SharedInventory::Validate(bytes({{1, -1}})));
    // Ten ids missing from the table are still accepted, so a copy that holds some unknown items
    // is not thrown away.
    EXPECT_TRUE(SharedInventory::Validate(bytes(unknown)));
    unknown.emplace_back(2000, 50);
    EXPECT_FALSE(SharedInventory::Validate(bytes(unknown))) << "an eleventh unknown id";
    // 12 bytes are one and a half entries, so the length alone gives the damage away.
    EXPECT_FALSE(SharedInventory::Validate(std::vector<uint8_t>(12, 0)));

    const auto stored = bytes({{1, 7}, {3, 0}});
    SharedInventory::Load(&stored);
    EXPECT_EQ(Inventory::GetItemCount(1), 7);
    // The bytes come back unchanged: the zero entry for item 3 is kept, and items absent from the
    // copy are not added.
    EXPECT_EQ(SharedInventory::Serialize(), stored);
}

/// The hotbar and the panel, with slots that have counts and borders.
class Shelves : public Items {
protected:
    void SetUp() override
    {
        Items::SetUp();
        // The saved list has to be there before Load reads it. It names three of the eight slots,
        // and the others stay empty with item 0.
        Prefs::SetString(Toolbar::USING_BLOCKS_KEY, "1,4,3");
        bar = SceneObject::Create("Bar", {}, [](SceneObject& o) { o.AddComponent<UiRect>(); });
        SceneObject::Create("Selection", bar, [](SceneObject& o) { o.AddComponent<UiRect>(); });
        SceneObject::Create("Toolbar", {}, [&](SceneObject& o) {
            toolbar = Ref<Toolbar>(o.AddComponent<Toolbar>());
        });
        SceneObject::Create("Inventory", {}, [&](SceneObject& o) {
            auto& inv = o.AddComponent<Inventory>();
            inv.panel = Ref<SceneObject>(o);
            inv.itemContainer = SceneObject::Create("Items", Ref<SceneObject>(o));
            inv.itemTemplate = MakeSlot;
            inventory = Ref<Inventory>(inv);
        });
        // The slots are made from the template first, so that the loaded items have somewhere to
        // show.
        toolbar->AttachView(bar, MakeSlot);
        toolbar->Load();
        toolbar->Init();
        StepFrames(1);
    }
    // Hotbar and panel share this template, so their slots have the same parts, and a test can
    // read the count text and the border of either.
    static Ref<ToolBarSlot> MakeSlot(Ref<SceneObject> container)
    {
        Ref<SceneObject> o = SceneObject::Create("Slot", container);
        auto& slot = o->AddComponent<ToolBarSlot>();
        slot.highLightBorder = SceneObject::Create("Border", o);
        Ref<SceneObject> count = SceneObject::Create("Count", o, [](SceneObject& c) {
            c.AddComponent<UiRect>();
            c.AddComponent<UiText>();
        });
        slot.blockCountText = Ref<UiText>(count->GetComponent<UiText>());
        return Ref<ToolBarSlot>(slot);
    }
    std::vector<std::string> Counts() const
    {
        std::vector<std::string> texts;
        for (const auto& slot : toolbar->Slots()) {
            texts.push_back(slot->CountText());
        }
        return texts;
    }

    Ref<SceneObject> bar;
    Ref<Toolbar> toolbar;
    Ref<Inventory> inventory;
};

TEST_F(Shelves, TheHotbarShowsCountsOfCountedItemsAndFollowsSpending)
{
    ASSERT_EQ(toolbar->Slots().size(), 8u);
    // Item 4 in the second slot has no stack limit and shows an empty text, as do the five slots
    // without an item.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"99", "", "99", "", "", "", "", ""}))
        << "an uncounted item shows no number";
    EXPECT_EQ(bar->Child(bar->ChildCount() - 1).Name(), "Selection")
        << "the marker goes after the slots";
    EXPECT_TRUE(toolbar->Slots()[0]->IsHighlighted());

    Inventory::UseItem(1);
    SetCount(3, 0);
    EXPECT_EQ(Counts()[0], "98");
    EXPECT_EQ(Counts()[2], "99") << "a change made without an announcement waits for a recheck";
    // The refill's announcement makes the slots read their counts again.
    Inventory::Refill();
    EXPECT_EQ(Counts()[0], "99");
}

TEST_F(Shelves, TappingAPanelItemPutsItIntoTheChosenSlotOnly)
{
    inventory->Show();
    inventory->Filter(BlockGroup::Color);
    ASSERT_EQ(inventory->ListedSlots().size(), 2u);
    // The Color tab lists 3 before 2, so the first listed slot is item 3, which already sits in
    // hotbar slot 2.
    ToolBarSlot& three = *inventory->ListedSlots()[0];
    ASSERT_EQ(three.ItemId(), 3);

    toolbar->Select(5);
    three.OnClick();
    // Item 3 moves instead of being copied: slot 5 takes it and slot 2 becomes 0, and the new
    // order is saved at once.
    EXPECT_EQ(Prefs::GetString(Toolbar::USING_BLOCKS_KEY), "1,4,0,0,0,3,0,0");
    EXPECT_EQ(toolbar->Slots()[5]->ItemId(), 3);
    EXPECT_EQ(toolbar->Slots()[2]->ItemId(), 0);
    EXPECT_TRUE(toolbar->Slots()[5]->IsHighlighted());
    EXPECT_FALSE(toolbar->Slots()[0]->IsHighlighted());

    // Without a chosen slot, the tap on item 2 has nowhere to put it, so the saved list stays the
    // same.
    toolbar->Unfocus();
    inventory->ListedSlots()[1]->OnClick();
    EXPECT_EQ(Prefs::GetString(Toolbar::USING_BLOCKS_KEY), "1,4,0,0,0,3,0,0");
}

} // namespace
} // namespace palomir
