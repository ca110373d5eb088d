// The timed event: its countdown on Home, its popup and board, and a run of its course with a
// paid hint and a return to a checkpoint.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <sstream>
#include <string>

namespace palomir {
namespace {

constexpr double HOME_SETTLE_SECONDS = 2.0;
constexpr double WORLD_SETTLE_SECONDS = 4.0;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;

class EventJourney : public Journey {
protected:
    bool WaitShown(const std::string& label)
    {
        for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS; waited += SHOWN_POLL_SECONDS) {
            if (game.IsShown(label)) {
                return true;
            }
            game.Advance(SHOWN_POLL_SECONDS);
        }
        return false;
    }
    void ClickWhenShown(const std::string& label)
    {
        ASSERT_TRUE(WaitShown(label)) << label << "\n" << game.Output();
        game.Click(label);
    }
    glm::ivec3 PlayerCell()
    {
        glm::ivec3 cell{0};
        std::istringstream(game.Send("player").value_or("")) >> cell.x >> cell.y >> cell.z;
        return cell;
    }
    int Coins(int add = 0)
    {
        return std::stoi(game.Send("coins " + std::to_string(add)).value_or("0"));
    }
    void EnterEventWorld()
    {
        ASSERT_TRUE(game.ReachHome()) << game.Output();
        game.Advance(HOME_SETTLE_SECONDS);
        ClickWhenShown("Event");
        ClickWhenShown("Enter");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
    }
};

TEST_F(EventJourney, TheEventCountsDownOnHomeAndOpensItsCourse)
{
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    game.Advance(HOME_SETTLE_SECONDS);
    ASSERT_TRUE(WaitShown("Event time left"));
    game.Screenshot("event-home");
    ClickWhenShown("Event");
    ASSERT_TRUE(WaitShown("Enter"));
    game.Advance(1.0);
    game.Screenshot("event-popup");
    game.Click("Enter");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(WORLD_SETTLE_SECONDS);
    game.Screenshot("event-course");
}

TEST_F(EventJourney, ARunStartsOnItsPadAFallReturnsToTheCheckpointAndAHintIsBought)
{
    EnterEventWorld();
    // Standing by the spawn point, the first hint is free.
    ASSERT_TRUE(WaitShown("Hint time left")) << game.Output();
    game.Screenshot("event-hint-arrows");
    const glm::ivec3 spawn = PlayerCell();
    EXPECT_EQ(spawn.y, 15) << "on the start plaza";

    // East over the start pad and off the plaza's edge, down onto the net below the course.
    game.KeyDown("W");
    game.KeyDown("D");
    game.Advance(4.0);
    game.KeyUp("W");
    game.KeyUp("D");
    game.Advance(2.0);
    ASSERT_TRUE(WaitShown("Run time")) << "the start pad started the run";
    const glm::ivec3 back = PlayerCell();
    EXPECT_EQ(back.y, 15) << "the net sent the player back to the checkpoint";
    EXPECT_LT(back.x, 4845);
    game.Screenshot("event-run");

    // Once the free hint is over, the next one costs coins.
    game.Advance(32.0);
    ASSERT_FALSE(game.IsShown("Hint time left"));
    const int coins = Coins(500);
    game.Click("Hint button");
    game.Advance(0.5);
    EXPECT_TRUE(game.IsShown("Hint time left"));
    EXPECT_EQ(Coins(), coins - 200);

    // The reset popup takes the player to the course's restart platform.
    game.Click("Restart run");
    ClickWhenShown("Last checkpoint");
    game.Advance(2.0);
    const glm::ivec3 restart = PlayerCell();
    EXPECT_EQ(restart.x, 4841);
    EXPECT_EQ(restart.z, 4608);
}

} // namespace
} // namespace palomir
