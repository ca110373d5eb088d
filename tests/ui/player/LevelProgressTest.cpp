#include "ui/player/LevelProgress.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(LevelProgress, ShowsTheWayToTheNextLevel)
{
    const LevelProgress shown = LevelProgress::From(220, 3, 100, 400);
    EXPECT_EQ(shown.level, "Lvl 3");
    EXPECT_EQ(shown.currentExp, "100");
    EXPECT_EQ(shown.nextExp, "400");
    EXPECT_EQ(shown.progress, "120/300");
    EXPECT_FLOAT_EQ(shown.fill, 0.4f);
}

TEST(LevelProgress, TheTopLevelShowsAFullBarAndOnlyTheExpGained)
{
    // The level record reports 0 as the next threshold at the top level.
    const LevelProgress shown = LevelProgress::From(91000, 49, 90000, 0);
    EXPECT_EQ(shown.level, "Lvl 49");
    EXPECT_EQ(shown.progress, "1000");
    EXPECT_FLOAT_EQ(shown.fill, 1.0f);
}

} // namespace
} // namespace palomir
