// Pictures the UI draws from.
#pragma once

#include "platform/Image.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace palomir {

/// A picture for the UI: pixels kept in memory and sent to the GPU when first drawn, and again
/// after `MarkChanged`. The UI renderer owns the GPU side; without drawing nothing is sent.
class UiTexture {
public:
    explicit UiTexture(Image image, bool smooth = true);
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    const Image& Pixels() const { return image; }
    /// For writers that update parts of the picture (the glyph atlas); call `MarkChanged` after.
    Image& MutablePixels() { return image; }
    void MarkChanged() { ++version; }
    uint64_t Version() const { return version; }
    int Width() const { return image.width; }
    int Height() const { return image.height; }
    /// Linear filtering when true, nearest when false (pixel art).
    bool Smooth() const { return smooth; }

    /// The renderer's handle and the version it holds; 0 before the first upload.
    uint32_t gpuName = 0;
    uint64_t gpuVersion = 0;

    /// A 1 × 1 white picture, for plain colour.
    static const std::shared_ptr<UiTexture>& White();

private:
    Image image;
    uint64_t version = 1;
    bool smooth = true;
};

/// A region of a texture, with the borders of its nine-slice frame in pixels.
struct Sprite {
    std::shared_ptr<UiTexture> texture;
    /// The region in pixels, bottom-left origin.
    glm::ivec4 region{0};
    /// Left, bottom, right, top borders in pixels; all zero for a plain picture.
    glm::vec4 border{0.0f};
    /// Texture pixels per canvas unit: 2 draws a 96-pixel picture 48 units wide.
    float pixelsPerUnit = 1.0f;

    static Sprite Whole(std::shared_ptr<UiTexture> texture, float pixelsPerUnit = 1.0f);
    bool IsSliced() const { return border != glm::vec4(0.0f); }
    glm::vec2 Size() const { return glm::vec2(region.z, region.w); }
    explicit operator bool() const { return texture != nullptr; }
};

} // namespace palomir
