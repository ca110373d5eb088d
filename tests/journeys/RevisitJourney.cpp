// Entering a world, flying into new land and leaving, again and again, keeps nothing of the
// world on the drawing side: the meshes and textures alive at Home stay as many.
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace palomir {
namespace {

constexpr double FLY_SECONDS = 2.0;
constexpr int VISITS = 3;

struct LiveObjects {
    int meshes = -1;
    int textures = -1;
};

class RevisitJourney : public Journey {
protected:
    LiveObjects Live()
    {
        LiveObjects live;
        std::istringstream(game.Send("live").value_or("")) >> live.meshes >> live.textures;
        return live;
    }

    /// Opens the newest world, flies up and ahead over land not seen before, and leaves.
    void Visit()
    {
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
        game.ClickWhenShown("Play");
        ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
        game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
        const LiveObjects inWorld = Live();
        EXPECT_GT(inWorld.meshes, 0) << "the world's land is meshed";
        game.FlyAhead(FLY_SECONDS);
        game.ClickWhenShown("Exit");
        ASSERT_TRUE(game.WaitForScene("Home")) << game.Output();
        game.Advance(GameDriver::HOME_SETTLE_SECONDS);
    }
};

TEST_F(RevisitJourney, LeavingAWorldAgainAndAgainKeepsNoMeshOrTextureOfIt)
{
    ASSERT_TRUE(game.ReachHome());
    game.ClickWhenShown("New world");
    game.ClickWhenShown("Create");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();
    game.Advance(GameDriver::WORLD_SETTLE_SECONDS);
    game.ClickWhenShown("Exit");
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
