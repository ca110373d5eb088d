/*
 * Drives a Toolbar through its stored preference string and its public calls, then checks the
 * eight slots in memory and the text written back. The fixture resets the stored list before
 * creating the toolbar, and Start writes a list and runs Load and then Init on it. The tests cover
 * the default items, damaged lists and the rule that placing an item moves it out of its former
 * slot.
 */
#include "actors/inventory/Toolbar.h"

#include <gtest/gtest.h>

#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class Hotbar : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::SetString(Toolbar::USING_BLOCKS_KEY, "");
        SceneObject::Create("Toolbar", {}, [&](SceneObject& o) {
            toolbar = &o.AddComponent<Toolbar>();
            // Blocks 1-99 exist; no usable item does.
            toolbar->isKnownItem = [](int id) { return id > 0 && id < 100; };
        });
    }
    void Start(std::string_view stored)
    {
        Prefs::SetString(Toolbar::USING_BLOCKS_KEY, stored);
        toolbar->Load();
        toolbar->Init();
    }
    std::string Stored() const { return Prefs::GetString(Toolbar::USING_BLOCKS_KEY); }

    Toolbar* toolbar = nullptr;
};

TEST_F(Hotbar, StartsWithTheDefaultItemsAndSlotZeroHeld)
{
    Start("");
    EXPECT_EQ(toolbar->UsingBlocks(), (std::vector<int>{63, -3001, 6, 7, 8, 9, 0, 0}));
    EXPECT_EQ(toolbar->HighlightingSlot(), 0);
    EXPECT_EQ(toolbar->HoldingItemId(), 63);
    // UsingBlocks keeps -3001, but isKnownItem refuses it, so the slot reads 0.
    EXPECT_EQ(toolbar->SlotItem(1), 0) << "an unknown item leaves its slot empty";
    toolbar->UpdateSlotItem(7, 5);
    EXPECT_EQ(Stored(), "63,-3001,6,7,8,9,0,5") << "the unknown id stays in the stored list";
}

TEST_F(Hotbar, ReadsStoredListsAndRefusesDamagedOnes)
{
    struct Case {
        const char* stored;
        std::vector<int> slots;
    };
    // A short list is padded with zeros and a long one cut to eight, while one bad entry, even a
    // stray space, empties the whole list.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3, 0, 0, 0, 0, 0}},  {"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1,ab,3", {0, 0, 0, 0, 0, 0, 0, 0}}, {"1,,3", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"1, 2", {0, 0, 0, 0, 0, 0, 0, 0}},   {"-3001,4", {-3001, 4, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Start(c.stored);
        EXPECT_EQ(toolbar->UsingBlocks(), c.slots) << c.stored;
    }
}

TEST_F(Hotbar, AnItemSitsInOneSlotOnly)
{
    Start("1,2,3,4,5,6,7,8,9,10");
    // Slots count from 0, so slot 5 holds 6. UpdateSlot(4) replaces that 6 and clears slot 3,
    // where 4 stood.
    toolbar->Select(5);
    toolbar->UpdateSlot(4);
    EXPECT_EQ(Stored(), "1,2,3,0,5,4,7,8") << "moved from slot 3, cut to eight";
    EXPECT_EQ(toolbar->HoldingItemId(), 4);

    toolbar->Unfocus();
    toolbar->UpdateSlot(9);
    EXPECT_EQ(Stored(), "1,2,3,0,5,4,7,8") << "no highlighted slot takes nothing";
    EXPECT_EQ(toolbar->HoldingItemId(), 0);
}

} // namespace
} // namespace palomir
