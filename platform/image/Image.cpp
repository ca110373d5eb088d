/*
 * Converts between encoded PNG or JPEG bytes and four-channel pixels through the stb libraries.
 * Decoding checks the signature, the length and the header's dimensions before it decodes pixels,
 * and encoding first checks that the pixel buffer matches the stated size. Both directions go
 * through the same row flip. Decoding reports failure as nullopt, encoding as an empty vector.
 */
#include "platform/Image.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma clang diagnostic pop

#include <climits>

namespace palomir {
namespace {

constexpr int CHANNELS = 4;
// Far above any texture or photo the game handles; keeps a hostile header from asking for
// gigabytes.
constexpr int MAX_SIDE = 16384;
constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t JPEG_SIGNATURE[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature)
{
    // The size test comes first, so a short or empty input never makes std::equal read past its
    // end.
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin());
}

/// The picture's rows in the other order: stb counts rows from the top, the game from the
/// bottom.
std::vector<uint8_t> FlipRows(const uint8_t* pixels, int width, int height)
{
    // A picture 2 wide and 3 high has rows of 8 bytes, and its row 0 lands at offset 16. Flipping
    // twice restores the input, so one function serves both decoding and encoding.
    const size_t row = static_cast<size_t>(width) * CHANNELS;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + row * static_cast<size_t>(height - 1 - y),
                    pixels + row * static_cast<size_t>(y), row);
    }
    return flipped;
}

// stb hands over its output in successive chunks, so each call must add to the vector behind
// context, not replace it.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Encodable(const Image& image)
{
    // FlipRows reads height full rows, so a buffer of any other length is refused: 2 by 3 needs
    // exactly 24 bytes.
    return !image.Empty() && image.width <= MAX_SIDE && image.height <= MAX_SIDE &&
           image.pixels.size() ==
               static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * CHANNELS;
}

} // namespace

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes)
{
    if (!StartsWith(bytes, PNG_SIGNATURE) && !StartsWith(bytes, JPEG_SIGNATURE)) {
        return std::nullopt;
    }
    // stb takes the length as an int, so a longer input must be refused before the cast.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads the header only, so an oversized picture is refused before stb allocates its
    // pixels.
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0 || width <= 0 ||
        height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        return std::nullopt;
    }
    // The last argument makes stb deliver four channels whatever the file holds; channels receives
    // the file's own count.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, CHANNELS);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = FlipRows(pixels, width, height);
    stbi_image_free(pixels);
    return image;
}

std::vector<uint8_t> Image::EncodePng() const
{
    std::vector<uint8_t> out;
    if (!Encodable(*this)) {
        return out;
    }
    const std::vector<uint8_t> topDown = FlipRows(pixels.data(), width, height);
    if (stbi_write_png_to_func(Append, &out, width, height, CHANNELS, topDown.data(),
                               width * CHANNELS) == 0) {
        // Partial output is dropped, so an empty result is the sign of failure.
        out.clear();
    }
    return out;
}

std::vector<uint8_t> Image::EncodeJpeg(int quality) const
{
    constexpr int MIN_QUALITY = 1;
    constexpr int MAX_QUALITY = 100;
    std::vector<uint8_t> out;
    if (!Encodable(*this)) {
        return out;
    }
    const std::vector<uint8_t> topDown = FlipRows(pixels.data(), width, height);
    // The JPEG writer ignores the alpha channel. A quality of 0 becomes 1, and 250 becomes 100.
    if (stbi_write_jpg_to_func(Append, &out, width, height, CHANNELS, topDown.data(),
                               std::clamp(quality, MIN_QUALITY, MAX_QUALITY)) == 0) {
        out.clear();
    }
    return out;
}

} // namespace palomir
