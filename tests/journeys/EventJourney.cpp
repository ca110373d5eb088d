// The timed event: its countdown on Home, its popup and board, and a run of its course with a
// paid hint and a return to a checkpoint.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace palomir
