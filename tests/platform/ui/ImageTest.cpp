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

} // namespace
} // namespace palomir
