// Entering a world, flying into new land and leaving, again and again, keeps nothing of the
// world on the drawing side: the meshes and textures alive at Home stay as many.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace palomir {
namespace {

constexpr double WORLD_SETTLE_SECONDS = 3.0;
constexpr double FLY_SECONDS = 2.0;
constexpr double HOME_SETTLE_SECONDS = 2.0;
constexpr double SHOWN_TIMEOUT_SECONDS = 10.0;
constexpr double SHOWN_POLL_SECONDS = 0.25;
constexpr int VISITS = 3;

struct LiveObjects {
    int meshes = -1;
    int textures = -1;
};

class RevisitJourney : public Journey {
protected:
    void ClickWhenShown(const std::string& label)
    {
        for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS && !game.IsShown(label);
             waited += SHOWN_POLL_SECONDS) {
            game.Advance(SHOWN_POLL_SECONDS);
        }
        game.Click(label);
    }

    LiveObjects Live()
    {
        LiveObjects live;
        std::istringstream(game.Send("live").value_or("")) >> live.meshes >> live.textures;
        return live;
    }

    /// Opens the newest world, flies up and ahead over land not seen before, and leaves.
    void Visit()
    {
        game.Advance(HOME_SETTLE_SECONDS);
        ClickWhenShown("Play");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(WORLD_SETTLE_SECONDS);
        const LiveObjects inWorld = Live();
        EXPECT_GT(inWorld.meshes, 0) << "the world's land is meshed";
        game.KeyDown("G");
        game.Frames(2);
        game.KeyUp("G");
        game.KeyDown("Space");
        game.KeyDown("W");
        game.Advance(FLY_SECONDS);
        game.KeyUp("Space");
        game.KeyUp("W");
        ClickWhenShown("Exit");
        ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
        game.Advance(HOME_SETTLE_SECONDS);
    }
};

TEST_F(RevisitJourney, LeavingAWorldAgainAndAgainKeepsNoMeshOrTextureOfIt)
{
    ASSERT_TRUE(game.ReachHome());
    ClickWhenShown("New world");
    ClickWhenShown("Create");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(WORLD_SETTLE_SECONDS);
    ClickWhenShown("Exit");
    ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
    // The first visit fills what lasts the whole session: icons, portraits, pictures of items.
    Visit();
    const LiveObjects first = Live();
    ASSERT_GE(first.meshes, 0) << game.Output();
    for (int visit = 1; visit < VISITS; ++visit) {
        Visit();
    }
    const LiveObjects last = Live();
    EXPECT_EQ(last.meshes, first.meshes);
    EXPECT_EQ(last.textures, first.textures);
}

} // namespace
} // namespace palomir
