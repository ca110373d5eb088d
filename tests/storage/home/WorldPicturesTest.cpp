#include "storage/home/WorldPictures.h"

#include "online/textures/TextureRequester.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "storage/worlds/WorldModel.h"
#include "tests/online/PictureServerFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Holder : public Component {};

/// World thumbnails downloaded from a scripted server.
class WorldThumbnails : public PictureServerFixture {
protected:
    void SetUp() override
    {
        PictureServerFixture::SetUp();
        world.ThumbnailMediumUrl = pictures.Url("/thumbnail.png");
    }
    void TearDown() override
    {
        Http::SetOffline(false);
        PictureServerFixture::TearDown();
    }
    /// Asks for the world's picture as a list row does; counts the answers.
    void Show()
    {
        Holder& row = SceneObject::Create("row")->AddComponent<Holder>();
        WorldPictures::RequestThumbnail(row, world, [this](const Sprite& sprite) {
            ++answers;
            last = sprite;
        });
    }

    WorldModel world;
    int answers = 0;
    Sprite last;
};

TEST_F(WorldThumbnails, TheDownloadedPictureIsShown)
{
    Show();
    ASSERT_TRUE(Pump([&] { return answers == 1; }));
    ASSERT_TRUE(last);
    EXPECT_EQ(last.texture->Width(), 4);
}

TEST_F(WorldThumbnails, AThumbnailThatFailedIsLoggedOnceHoweverOftenItsWorldIsShown)
{
    Http::SetOffline(true);
    Show();
    ASSERT_TRUE(Pump([&] { return answers == 1; }));
    EXPECT_FALSE(last);
    ExpectErrors(1);
    // The network is back and Home shows its lists again: the failed picture answers from the
    // cache, and that is no new failure.
    Http::SetOffline(false);
    Show();
    Show();
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

} // namespace
} // namespace palomir
