// The world's thumbnail: the picture's geometry, and an upload that the server refuses.

#include "community/capture/WorldCaptureLayer.h"
#include "community/capture/WorldCaptureView.h"
#include "platform/Http.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// An id the server has no world for, so an upload to it is refused.
constexpr int MISSING_WORLD = 987655;

// The picture takes 70% of the width and 90% of the height, each raised to a multiple of 4. The
// thumbnail is 400 wide and keeps the proportions with its height cut down: 400 × 972 / 1684 =
// 230.9 gives 230.
TEST(CapturePicture, TakesTheMiddleOfTheScreenInWholeFours)
{
    struct Case {
        glm::ivec2 screen;
        glm::ivec2 picture;
        glm::ivec2 thumbnail;
    };
    const Case cases[] = {
        {{2400, 1080}, {1680, 972}, {400, 231}},
        {{2401, 1080}, {1684, 972}, {400, 230}}, // 1680.7 is 1681, raised to 1684
        {{1280, 720}, {896, 648}, {400, 289}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 picture = WorldCaptureLayer::PictureSize(c.screen);
        EXPECT_EQ(picture, c.picture) << c.screen.x;
        EXPECT_EQ(WorldCaptureLayer::ThumbnailSize(picture), c.thumbnail) << c.screen.x;
    }
}

TEST(CapturePicture, IsCutFromAboveTheBottomStripAndRightOfTheLeftOne)
{
    Image screen(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = screen.At(x, y);
            // Each pixel stores its own x and y, so a pixel of the cut picture tells which screen
            // position it came from. At 100 by 100 the values fit in a byte.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
        }
    }
    const Image picture = WorldCaptureLayer::CutPicture(screen);
    ASSERT_EQ(picture.width, 72);  // 70 raised to a multiple of 4
    ASSERT_EQ(picture.height, 92); // 90 raised
    // The cut starts 15 columns from the left and 5 rows from the bottom of the 100 by 100 screen.
    EXPECT_EQ(picture.At(0, 0)[0], 15);
    EXPECT_EQ(picture.At(0, 0)[1], 5);
    // The last pixel of the plain 70 by 90 area: 15 + 69 = 84 and 5 + 89 = 94. Pixels gained by
    // rounding up, such as row 91, go on showing the screen.
    EXPECT_EQ(picture.At(69, 89)[0], 84);
    EXPECT_EQ(picture.At(69, 89)[1], 94);
    EXPECT_EQ(picture.At(71, 91)[1], 96);

    // Raised to a multiple of 4, the picture may reach past the screen's top: those rows stay
    // black. Ten rows: 9 raised to 12, from row 0.
    Image small(10, 10);
    std::fill(small.pixels.begin(), small.pixels.end(), uint8_t{200});
    const Image tall = WorldCaptureLayer::CutPicture(small);
    ASSERT_EQ(tall.height, 12);
    // Row 9 is the screen's last; row 10 is the first one past its top.
    EXPECT_EQ(tall.At(0, 9)[0], 200);
    EXPECT_EQ(tall.At(0, 10)[0], 0);
}

// Opens the capture layer over a small HUD with one part to hide. It talks to the fixture's
// server, so uploads are really accepted or refused there.
class Capture : public CommunityFixture {
protected:
    void TearDown() override
    {
        WorldState::ResetForTests();
        CommunityFixture::TearDown();
    }
    // The world is made current before the layer opens, and its id decides how the server answers
    // the upload. The HUD part is handed to Build so that the layer can hide it while open.
    WorldCaptureLayer& OpenLayer(int worldId)
    {
        auto world = std::make_shared<WorldModel>();
        world->Id = worldId;
        world->Name = "Harbour";
        WorldState::SetCurrent(world);
        Ref<SceneObject> canvas = Canvas::CreateScreen("Hud");
        hudPart = SceneObject::Create("Menu", canvas);
        layer = WorldCaptureView::Build(canvas, {hudPart});
        layer->Open();
        return *layer;
    }
    // Waits until no request is pending, then gives the layer one more frame to act on the answer.
    void Settle()
    {
        Pump([] { return Http::Pending() == 0; });
        StepFrames(1);
    }

    Ref<SceneObject> hudPart;
    Ref<WorldCaptureLayer> layer;
};

// A refusal must cost the player nothing: the layer, its confirm panel and the picture all stay,
// so the same upload can be tried again.
TEST_F(Capture, ARefusedUploadKeepsThePictureToSendAgain)
{
    WorldCaptureLayer& l = OpenLayer(MISSING_WORLD);
    EXPECT_FALSE(hudPart->ActiveSelf()); // the HUD's parts hide while framing
    l.TakePicture(Image(896, 648));
    l.UseTextureAsThumbnail();
    Settle();
    EXPECT_TRUE(l.HasPicture());
    EXPECT_TRUE(l.Owner().ActiveSelf()); // still open, Use and Save still have a picture
    EXPECT_TRUE(l.confirmPanel->ActiveSelf());
    // The local thumbnail is set even though the server refused it.
    EXPECT_NE(WorldState::WorldModelData()->cacheThumbnail, nullptr);
}

TEST_F(Capture, AnAcceptedUploadClosesTheLayerAndGivesTheHudBack)
{
    // ShareWorld puts a real world on the server first, which is the only difference from the
    // refused case.
    WorldCaptureLayer& l = OpenLayer(ShareWorld("Harbour"));
    l.TakePicture(Image(896, 648));
    l.UseTextureAsThumbnail();
    Settle();
    EXPECT_FALSE(l.HasPicture());
    EXPECT_FALSE(l.Owner().ActiveSelf());
    EXPECT_TRUE(hudPart->ActiveSelf());
    const auto& world = WorldState::WorldModelData();
    ASSERT_NE(world->cacheThumbnail, nullptr);
    // The 896 by 648 picture was scaled down to the thumbnail's fixed width.
    EXPECT_EQ(world->cacheThumbnail->Width(), 400);
}

} // namespace
} // namespace palomir
