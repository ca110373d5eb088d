/*
 * Builds UI pictures and whole-texture sprites, and gives a picture's GPU name back to the
 * renderer when the picture is destroyed.
 */
#include "platform/ui/UiTexture.h"

#include "platform/ui/UiRenderer.h"

namespace palomir {

UiTexture::UiTexture(Image pixels, bool smoothFilter)
    : image(std::move(pixels)), smooth(smoothFilter)
{}

UiTexture::~UiTexture()
{
    if (gpuName != 0) {
        UiRenderer::ReleaseTexture(gpuName);
    }
}

const std::shared_ptr<UiTexture>& UiTexture::White()
{
    static const std::shared_ptr<UiTexture> white = [] {
        Image image(1, 1);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
        return std::make_shared<UiTexture>(std::move(image));
    }();
    return white;
}

Sprite Sprite::Whole(std::shared_ptr<UiTexture> texture, float pixelsPerUnit)
{
    Sprite sprite;
    // The size has to be read before the move below, which leaves `texture` null.
    sprite.region = {0, 0, texture->Width(), texture->Height()};
    sprite.texture = std::move(texture);
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace palomir
