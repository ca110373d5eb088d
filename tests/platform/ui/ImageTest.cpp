// How images lay their sprite over a rectangle.
#include "platform/Image.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace palomir {
namespace {

Sprite SlicedSprite()
{
    Sprite sprite = Sprite::Whole(Texture::Create(Image(16, 16)));
    sprite.border = glm::vec4(4.0f);
    return sprite;
}

TEST(UiImageFill, ASlicedBarKeepsItsEndsAndStaysInsideItsFilledPart)
{
    UiImage image;
    image.SetSprite(SlicedSprite());
    image.SetMode(UiImage::Mode::Filled);
    image.SetFillAmount(0.5f);
    UiDrawList list;
    image.Draw(list, Box{{0.0f, 0.0f}, {100.0f, 20.0f}}, 1.0f);

    // Nine slices, every one inside the left half.
    ASSERT_EQ(list.Vertices().size(), 9u * 4u);
    float right = 0.0f;
    for (const UiVertex& vertex : list.Vertices()) {
        EXPECT_LE(vertex.position.x, 50.0f + 1e-4f);
        right = std::max(right, vertex.position.x);
    }
    EXPECT_FLOAT_EQ(right, 50.0f);
    // The right end is the sprite's own border, not a cut through its middle.
    const auto rightmostU =
        std::max_element(list.Vertices().begin(), list.Vertices().end(),
                         [](const UiVertex& a, const UiVertex& b) { return a.uv.x < b.uv.x; });
    EXPECT_FLOAT_EQ(rightmostU->uv.x, 1.0f);
}

TEST(UiImageFill, APlainPictureIsCutAtTheFill)
{
    UiImage image;
    image.SetSprite(Sprite::Whole(Texture::Create(Image(16, 16))));
    image.SetMode(UiImage::Mode::Filled);
    image.SetFillAmount(0.25f);
    UiDrawList list;
    image.Draw(list, Box{{0.0f, 0.0f}, {100.0f, 20.0f}}, 1.0f);
    ASSERT_EQ(list.Vertices().size(), 4u);
    float maxU = 0.0f;
    for (const UiVertex& vertex : list.Vertices()) {
        maxU = std::max(maxU, vertex.uv.x);
    }
    EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST(UiImageCrop, APictureFillsAFrameOfAnotherShapeWithItsMiddle)
{
    struct Case {
        Box frame;
        Box uv;
    };
    // A 40 x 20 picture: a square frame shows the middle half of its width, a frame five
    // times as wide as high the middle two fifths of its height, one of its shape all of it;
    // a thin strip either way shows a thin band through the middle.
    const Case cases[] = {
        {Box{{0.0f, 0.0f}, {50.0f, 50.0f}}, Box{{0.25f, 0.0f}, {0.75f, 1.0f}}},
        {Box{{0.0f, 0.0f}, {100.0f, 20.0f}}, Box{{0.0f, 0.3f}, {1.0f, 0.7f}}},
        {Box{{0.0f, 0.0f}, {80.0f, 40.0f}}, Box{{0.0f, 0.0f}, {1.0f, 1.0f}}},
        {Box{{0.0f, 0.0f}, {1000.0f, 1.0f}}, Box{{0.0f, 0.499f}, {1.0f, 0.501f}}},
        {Box{{0.0f, 0.0f}, {1.0f, 1000.0f}}, Box{{0.49975f, 0.0f}, {0.50025f, 1.0f}}},
    };
    for (const Case& c : cases) {
        // Asked to keep its proportions as well, the cut picture still fills the frame.
        for (const bool preserveAspect : {false, true}) {
            UiImage image;
            image.SetSprite(Sprite::Whole(Texture::Create(Image(40, 20))));
            image.SetCropToFill(true);
            image.SetPreserveAspect(preserveAspect);
            UiDrawList list;
            image.Draw(list, c.frame, 1.0f);
            ASSERT_EQ(list.Vertices().size(), 4u);
            Box drawn{glm::vec2(1e9f), glm::vec2(-1e9f)};
            Box uv = drawn;
            for (const UiVertex& vertex : list.Vertices()) {
                drawn =
                    Box{glm::min(drawn.min, vertex.position), glm::max(drawn.max, vertex.position)};
                uv = Box{glm::min(uv.min, vertex.uv), glm::max(uv.max, vertex.uv)};
            }
            EXPECT_EQ(drawn, c.frame) << "the whole frame is covered; " << preserveAspect;
            EXPECT_NEAR(glm::distance(uv.min, c.uv.min), 0.0f, 1e-5f) << c.frame.max.x;
            EXPECT_NEAR(glm::distance(uv.max, c.uv.max), 0.0f, 1e-5f) << c.frame.max.x;
        }
    }
}

} // namespace
} // namespace palomir
