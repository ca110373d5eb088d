/*
 * Checks the list of switches that edits a set of category flags held in one integer. Init builds
 * a row for each tag and sets the switches from the value; a tap on a row, or on its switch, flips
 * that tag's bits and raises onValueChange with the new total. The last test covers the table of
 * names the flags are shown with.
 */
#include "blueprints/tags/TagSelector.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "blueprints/tags/CategoryNames.h"
#include "blueprints/tags/TagSelectItem.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/theme/Column.h"

namespace palomir {
namespace {

class TagSelectorTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Ref<SceneObject> panel = SceneObject::Create("Tags");
        Column column(panel);
        selector = TagSelector::Build(column);
        // Subscribed before any Init, so a notification raised while the rows are being set up
        // would be recorded as well.
        selector->onValueChange.Subscribe([this](int32_t v) { raised.push_back(v); });
    }
    // Rows follow this order, and the tests pick them by index: 2 is Wood with 16, 3 is Homes with
    // 1024.
    const TagSelector::Tags tags = {{1, "Small"}, {8, "Stone"}, {16, "Wood"}, {1024, "Homes"}};
    Ref<TagSelector> selector;
    std::vector<int32_t> raised;
};

// The second Init replaces both the rows and the value. Nothing of the first value 8 remains, so
// Stone is off, and the container holds four rows, not eight.
TEST_F(TagSelectorTest, OpeningTwiceShowsEachTagOnceWithTheSecondValue)
{
    selector->Init(tags, 8);
    selector->Init(tags, 16 | 1024);
    // A frame passes before the rows are counted, so that the replaced ones have left the
    // container.
    StepFrames(1);
    ASSERT_EQ(selector->Items().size(), tags.size());
    std::vector<bool> shown;
    for (const auto& item : selector->Items()) {
        shown.push_back(item->toggle->IsOn());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(selector->Value(), 16 | 1024);
    EXPECT_TRUE(raised.empty()) << "Init raises nothing";
    EXPECT_EQ(selector->container->ChildCount(), static_cast<int>(tags.size()))
        << "the first rows are gone";
}

// From 1, a tap on Wood gives 1 | 16 = 17 and a second tap gives 1 again. The other bits are
// untouched, and each tap raises one notification with the value after it.
TEST_F(TagSelectorTest, ATapFlipsItsBitsAndTwiceRestoresTheValue)
{
    selector->Init(tags, 1);
    TagSelectItem& wood = *selector->Items()[2];
    wood.OnClick();
    EXPECT_EQ(selector->Value(), 1 | 16);
    EXPECT_TRUE(wood.toggle->IsOn());
    wood.OnClick();
    EXPECT_EQ(selector->Value(), 1);
    EXPECT_FALSE(wood.toggle->IsOn());
    EXPECT_EQ(raised, (std::vector<int32_t>{17, 1}));
}

TEST_F(TagSelectorTest, ASwitchTappedByThePlayerTogglesItsFlag)
{
    selector->Init(tags, 0);
    // Sets the switch itself instead of calling OnClick(), as a player's tap would. The single
    // 1024 in raised shows that the row's answer to the switch does not flip the flag a second
    // time.
    selector->Items()[3]->toggle->SetIsOn(true);
    EXPECT_EQ(selector->Value(), 1024);
    EXPECT_EQ(raised, (std::vector<int32_t>{1024}));
}

TEST_F(TagSelectorTest, RowsWithoutAPlaceToShowStillKeepTheValue)
{
    Ref<SceneObject> bare = SceneObject::Create("Bare");
    // Added without TagSelector::Build, so there is no container for the rows; the items and the
    // value must work all the same.
    auto& plain = bare->AddComponent<TagSelector>();
    plain.Init(tags, 0);
    plain.Items()[1]->OnClick();
    EXPECT_EQ(plain.Value(), 8);
}

TEST(CategoryNames, EveryFlagHasOneNameAndJoinedNamesFollowTheTable)
{
    // Sets drop duplicates, so 26 entries in each mean 26 different flags with 26 different names.
    std::set<int32_t> flags;
    std::set<std::string> names;
    for (const auto& [flag, name] : CategoryNames::All()) {
        flags.insert(flag);
        names.insert(name);
        EXPECT_FALSE(name.empty());
    }
    EXPECT_EQ(flags.size(), 26u) << "every flag but None";
    EXPECT_EQ(names.size(), 26u);
    // The order comes from the table, not from the way the flags are written: Wood is named first
    // here, but Small leads the text.
    EXPECT_EQ(CategoryNames::Joined(BluePrint::Wood | BluePrint::Small), "Small, Wood");
    EXPECT_EQ(CategoryNames::Joined(0), "");
    // Of() names single flags only. A combination matches no entry and gives an empty text.
    EXPECT_EQ(CategoryNames::Of(BluePrint::Category(BluePrint::Wood | BluePrint::Small)), "");
}

} // namespace
} // namespace palomir
