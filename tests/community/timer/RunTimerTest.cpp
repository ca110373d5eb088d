// The HUD's run time and the checkpoint flag's place.
#include "blocklogic/checkpoint/Checkpoint.h"
#include "community/timer/CheckpointFlag.h"
#include "community/timer/TimerVisualize.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// Fractions are dropped, not rounded, and minutes grow past two digits: 6001.9 is 100 minutes and
// 1 second.
TEST(RunTimerDisplay, TheTimeShowsWholeMinutesAndSeconds)
{
    EXPECT_EQ(TimerVisualize::FormatTime(75.5f), "01:15");
    EXPECT_EQ(TimerVisualize::FormatTime(0.0f), "00:00");
    EXPECT_EQ(TimerVisualize::FormatTime(6001.9f), "100:01");
}

TEST(RunTimerDisplay, TheFlagStandsOnTheCheckpointsCornerOneBlockUp)
{
    // Height 20 becomes 21. The second case, numbered 0 at the origin, stays at zero with no block
    // added.
    EXPECT_EQ(CheckpointFlag::PlaceFor({5, {10, 20, 30}}), glm::vec3(10, 21, 30));
    EXPECT_EQ(CheckpointFlag::PlaceFor({0, {0, 0, 0}}), glm::vec3(0));
}

} // namespace
} // namespace palomir
