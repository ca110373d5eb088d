/*
 * Opens help topics by key, block group or item, turns their pages, and tracks which item pages
 * have been read. Plain callbacks stand in for the popup's visuals and record what would be shown.
 * The read list lives in preferences, so destroying the popup and building another one plays the
 * part of a restart.
 */
#include "ui/help/HowToPlay.h"

#include <gtest/gtest.h>

#include "platform/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class Help : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Cleared here and not in Make, so that a test can call Make again and keep what was read.
        Prefs::DeleteKey(HowToPlay::READ_ITEM_ID_KEY);
        Make();
    }
    /// A help popup with three topics; item 7 has two pages, item 9 one.
    void Make()
    {
        SceneObject::Create("Help", {}, [&](SceneObject& o) {
            auto& h = o.AddComponent<HowToPlay>();
            // Pages with 0 in the first field never show up among the waiting items, so 0 means
            // that no item belongs to the page.
            h.howToPlayDataList = {
                {"one", "One", {{0, -1, "", "Only page", ""}}, BlockGroup::Base1},
                {"three",
                 "Three",
                 {{7, -1, "", "A", ""}, {0, -1, "", "B", ""}, {9, -1, "", "C", ""}},
                 BlockGroup::Logic},
                {"weather", "Weather", {{7, -1, "", "Snow", ""}}, BlockGroup::None},
            };
            // Counts openings and ignores closings, so an unchanged count proves that nothing
            // opened.
            h.display = [this](bool on) { opened += on ? 1 : 0; };
            // Stores 0 for fewer than two pages; the initial -1 would mean that this was never
            // called.
            h.showDots = [this](int pages, int) { dots = pages >= 2 ? pages : 0; };
            h.showPage = [this](const HowToPlayPage& page) { title = page.title; };
            help = Ref<HowToPlay>(h);
        });
        help->Init();
    }

    Ref<HowToPlay> help;
    int opened = 0;
    int dots = -1;
    std::string title;
};

TEST_F(Help, OpensByKeyGroupOrItemAndNothingForAnUnknownOne)
{
    help->OpenSpecificPageWithId("weather");
    EXPECT_EQ(title, "Snow");
    help->OpenSpecificPageRelatedToBlockGroup(BlockGroup::Logic);
    EXPECT_EQ(help->CurrentTopic(), 1);
    EXPECT_EQ(help->CurrentPage(), 0);
    // Item 9 belongs to the third page of "three", so the popup must go to that page and not to
    // the topic's first.
    help->OpenSpecificPageRelatedToItem(9);
    EXPECT_EQ(title, "C");
    const int before = opened;
    help->OpenSpecificPageWithId("Weather"); // keys match exactly
    help->OpenSpecificPageRelatedToBlockGroup(BlockGroup::Vehicle);
    help->OpenSpecificPageRelatedToItem(12345);
    EXPECT_EQ(opened, before);
}

TEST_F(Help, ArrowsWrapAndOnePageShowsNoDots)
{
    help->OpenSpecificPageWithId("one");
    EXPECT_EQ(dots, 0);
    help->OpenSpecificPageWithId("three");
    EXPECT_EQ(dots, 3);
    std::vector<int> pages;
    for (int i = 0; i < 4; ++i) {
        // The page is noted before each step, giving 0, 1, 2, 0. The fourth step then leaves it on
        // page 1, where the backward steps begin.
        pages.push_back(help->CurrentPage());
        help->SetPageDelta(1);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 0}));
    help->SetPageDelta(-1);
    EXPECT_EQ(help->CurrentPage(), 0) << "back from the second page";
    help->SetPageDelta(-1);
    EXPECT_EQ(help->CurrentPage(), 2) << "back from the first wraps to the last";
}

TEST_F(Help, AnItemsPageOpensOnItsFirstUsesOnlyAlsoAfterARestart)
{
    // Item 7 names two pages, so it waits twice.
    EXPECT_EQ(help->WaitingItems(), (std::vector<int>{7, 7, 9}));
    // Each call uses up one waiting entry for the item: the first turns 7, 7, 9 into 7, 9 and the
    // second leaves 9.
    help->ReadItemTutorialIfNotYet(7);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, "A");
    EXPECT_EQ(Prefs::GetString(HowToPlay::READ_ITEM_ID_KEY), "7");
    help->ReadItemTutorialIfNotYet(7);
    EXPECT_EQ(opened, 2);
    help->ReadItemTutorialIfNotYet(7);
    EXPECT_EQ(opened, 2) << "read twice, never again";

    help->Owner().Destroy();
    StepFrames(1);
    Make(); // the next run
    // The stored "7,7" takes both sevens off the fresh list, leaving 9.
    EXPECT_EQ(help->WaitingItems(), (std::vector<int>{9}));
    help->ReadItemTutorialIfNotYet(9);
    EXPECT_FALSE(help->WaitingItems().has_value()) << "nothing left to search";
    EXPECT_EQ(Prefs::GetString(HowToPlay::READ_ITEM_ID_KEY), "7,7,9");
}

// One bad entry voids the whole list. If the valid 7 still counted, the items waiting would be 7,
// 9.
TEST_F(Help, ADamagedReadListCountsAsEmpty)
{
    Prefs::SetString(HowToPlay::READ_ITEM_ID_KEY, "7,x");
    help->Init();
    EXPECT_EQ(help->WaitingItems(), (std::vector<int>{7, 7, 9}));
}

TEST(HelpTopics, HaveWeatherAndControls)
{
    int found = 0;
    for (const HowToPlayData& topic : HowToPlay::DefaultTopics()) {
        // A match adds 1, so 2 is reached when both keys occur once; a duplicate key would raise
        // the sum and fail.
        found += topic.dataKey == "weather" || topic.dataKey == "controls";
        EXPECT_FALSE(topic.pages.empty()) << topic.dataKey;
    }
    EXPECT_EQ(found, 2);
}

} // namespace
} // namespace palomir
