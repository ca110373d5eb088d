/*
 * Checks that images hold four bytes a pixel with row 0 at the bottom, and that PNG and JPEG
 * encoding and decoding keep to that order. One PNG given as fixed bytes tests the decoder alone,
 * because a round trip would not notice two flips that cancel out.
 */
#include "platform/Image.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

// A 1 x 2 RGBA PNG made without stb: its top row red, its bottom row half-transparent blue.
constexpr std::string_view TWO_ROWS_PNG =
    "89504e470d0a1a0a0000000d49484452000000010000000208060000009981b6270000001049444154789c63f8"
    "cfc000440cff1b001179037eda0f18c80000000049454e44ae426082";

std::vector<uint8_t> Pixel(const Image& image, int x, int y)
{
    return {image.At(x, y), image.At(x, y) + 4};
}

TEST(Image, DecodedRowsCountFromTheBottom)
{
    const auto image = Image::Decode(test::Hex(TWO_ROWS_PNG));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1);
    EXPECT_EQ(image->height, 2);
    // PNG stores its top row first, so the blue row, stored last, has to come out as y = 0.
    EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<uint8_t>{0, 0, 255, 128}));
    EXPECT_EQ(Pixel(*image, 0, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(Image, PngKeepsEveryPixelAndItsRow)
{
    Image image(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = image.At(x, y);
            // Red varies only with x (0, 80, 160), green only with y (0, 200) and alpha with x
            // again (255, 254, 253), so swapped axes, flipped rows or lost alpha would show.
            p[0] = static_cast<uint8_t>(x * 80);
            p[1] = static_cast<uint8_t>(y * 200);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(255 - x);
        }
    }
    const auto back = Image::Decode(image.EncodePng());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(Image, JpegKeepsColoursCloseAndRowsInOrder)
{
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = y < 8 ? 0 : 255; // bottom half blue, top half red
            p[2] = y < 8 ? 255 : 0;
            p[3] = 255;
        }
    }
    const auto bytes = image.EncodeJpeg(95);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    const auto back = Image::Decode(bytes);
    ASSERT_TRUE(back);
    // JPEG is lossy, so the colours get a margin, and the sampled rows 2 and 13 lie well away from
    // the edge between the halves at row 8.
    EXPECT_GT(back->At(4, 2)[2], 200);
    EXPECT_LT(back->At(4, 2)[0], 50);
    EXPECT_GT(back->At(4, 13)[0], 200);
    // JPEG carries no alpha, so the decoder has to fill in 255.
    EXPECT_EQ(back->At(4, 13)[3], 255);
}

TEST(Image, AnythingButWholePngOrJpegDecodesToNothing)
{
    const auto png = test::Hex(TWO_ROWS_PNG);
    const std::vector<uint8_t> cut(png.begin(), png.begin() + 40);
    // A GIF header, which the game does not read.
    const auto gif = test::Hex("474946383961010001000000002c00000000010001000002003b");
    EXPECT_FALSE(Image::Decode({}));
    EXPECT_FALSE(Image::Decode(cut));
    EXPECT_FALSE(Image::Decode(gif));
    EXPECT_FALSE(Image::Decode(test::Hex("ffd8ff00")));
    EXPECT_TRUE(Image().EncodePng().empty());
}

} // namespace
} // namespace palomir
