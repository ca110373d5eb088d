/*
 * Checks the rules that sort and label the picker's list: counting missing flags, weighing them
 * against level and size, and numbering repeated names.
 */
#include "blueprints/picker/BlueprintPickerOrder.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(BlueprintPickerOrder, MissingBitsCountOnlyChosenFlagsNotCarried)
{
    EXPECT_EQ(BlueprintPickerOrder::MissingBits(0, 0b1011), 0);
    EXPECT_EQ(BlueprintPickerOrder::MissingBits(0b0110, 0b0010), 1);
    EXPECT_EQ(BlueprintPickerOrder::MissingBits(0b0110, 0), 2);
    // The sign bit counts like any other flag.
    EXPECT_EQ(BlueprintPickerOrder::MissingBits(static_cast<int32_t>(0x80000001u), 1), 1);
}

TEST(BlueprintPickerOrder, AMissingFlagWeighsMoreThanALevelButNotMoreThanTwo)
{
    // Sort points: level × 90000 + blocks.
    const int levelOneSmall = 1 * 90000 + 40;
    // The points are 90040, 185000 and 270010. With one flag missing, the first must sort between
    // the other two.
    const int levelTwoLarge = 2 * 90000 + 5000;
    const int levelThree = 3 * 90000 + 10;
    EXPECT_LT(BlueprintPickerOrder::CatalogueKey(0, levelTwoLarge),
              BlueprintPickerOrder::CatalogueKey(1, levelOneSmall))
        << "a match one level up comes first";
    EXPECT_LT(BlueprintPickerOrder::CatalogueKey(1, levelOneSmall),
              BlueprintPickerOrder::CatalogueKey(0, levelThree))
        << "but not across two levels";
}

TEST(BlueprintPickerOrder, RepeatedNamesGetTheSmallestFreeSuffix)
{
    EXPECT_EQ(BlueprintPickerOrder::ShownNames({"Hut", "Hut", "Tower", "Hut"}),
              (std::vector<std::string>{"Hut", "Hut (1)", "Tower", "Hut (2)"}));
    // "Hut (1)" is already taken as a real name, so the repeated "Hut" moves on to 2.
    EXPECT_EQ(BlueprintPickerOrder::ShownNames({"Hut (1)", "Hut", "Hut"}),
              (std::vector<std::string>{"Hut (1)", "Hut", "Hut (2)"}));
}

} // namespace
} // namespace palomir
