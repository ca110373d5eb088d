// The meta-game through real input: daily quests and their chests.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <string>

namespace palomir {
namespace {

// Plays one daily quest through from start to claim, then opens the chest, restarts the game and
// moves the calendar on a day to see what is kept and what is renewed. The steps build on one
// another: the claim brings the counter to 1/5, the chest is opened after it, and the restart must
// show both. Open is the way into the quests dialog each time, and SETTLE_SECONDS of game time
// follows the clicks so that the screen can change before it is checked.
constexpr double DAY_SECONDS = 24.0 * 3600;
/// On the driver's calendar day the fourth daily quest is "Play for 10 minutes".
constexpr double TEN_MINUTES_AND_A_BIT = 10 * 60 + 1;
constexpr double SETTLE_SECONDS = 1.0;
constexpr double WAIT_SECONDS = 10.0;

class QuestJourney : public Journey {
protected:
    bool WaitShown(const std::string& label)
    {
        return game.WaitShown(label, WAIT_SECONDS, SETTLE_SECONDS);
    }
    // Returns void because the ASSERT macros need it. The opener has to be visible, so a dialog
    // that is open is closed before this is called again.
    void Open(const std::string& opener, const std::string& title)
    {
        ASSERT_TRUE(WaitShown(opener)) << opener;
        game.Click(opener);
        game.Advance(SETTLE_SECONDS);
        ASSERT_TRUE(game.IsShown(title)) << game.Output();
    }
};

TEST_F(QuestJourney, ADailyQuestIsDoneByPlayingAndItsClaimAndChestAreKept)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    // Checked before any play time passes, so that the dot seen later can be put down to the
    // finished quest.
    EXPECT_FALSE(game.IsShown("Quests red dot"));
    // 601 s, one second past the ten minutes the quest asks for, so the result does not hang on
    // the exact boundary.
    game.Advance(TEN_MINUTES_AND_A_BIT);
    // The online gifts opened by themselves meanwhile: closing takes the gift that is due.
    if (game.IsShown("Online gifts")) {
        game.KeyDown("Escape");
        game.KeyUp("Escape");
        game.Advance(SETTLE_SECONDS);
        game.Click("Collect");
        game.Advance(SETTLE_SECONDS);
    }
    EXPECT_TRUE(game.IsShown("Quests red dot")) << "a finished quest waits to be claimed";

    Open("Quests", "Daily quests");
    EXPECT_TRUE(game.IsShown("Play for 10 minutes"));
    game.Screenshot("quests-ready");
    game.Click("Claim");
    game.Advance(SETTLE_SECONDS);
    EXPECT_TRUE(game.IsShown("You got")) << "the claim shows what it paid";
    game.Click("Collect");
    game.Advance(SETTLE_SECONDS);
    EXPECT_TRUE(game.IsShown("1/5"));
    EXPECT_FALSE(game.IsShown("Quests red dot"));
    game.Click("Open");
    game.Advance(SETTLE_SECONDS);
    EXPECT_TRUE(game.IsShown("You got")) << "the chest shows what it paid";
    game.Screenshot("quests-chest-opened");
    game.Click("Collect");
    game.Advance(SETTLE_SECONDS);

    ASSERT_TRUE(game.Restart()) << game.Output();
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    Open("Quests", "Daily quests");
    EXPECT_TRUE(game.IsShown("1/5")) << "the claim survives a restart";
    EXPECT_TRUE(game.IsShown("\xE2\x9C\x85 Opened")) << "so does the chest";
    // A quest already claimed must not be offered again after the restart, or it could pay twice.
    EXPECT_FALSE(game.IsShown("Claim"));
    game.Screenshot("quests-after-restart");
    game.KeyDown("Escape");
    game.KeyUp("Escape");
    game.Advance(SETTLE_SECONDS);
    EXPECT_FALSE(game.IsShown("Daily quests"));

    // Moves the calendar by 86400 s, one whole day, which lands on the next date whatever the
    // hour. The counter and the chest must both start afresh.
    game.ShiftCalendar(DAY_SECONDS);
    Open("Quests", "Daily quests");
    EXPECT_TRUE(game.IsShown("0/5")) << "midnight brings new quests";
    EXPECT_TRUE(game.IsShown("Play for 20 minutes"));
    EXPECT_FALSE(game.IsShown("\xE2\x9C\x85 Opened"));
    game.Screenshot("quests-next-day");
}

} // namespace
} // namespace palomir
