// A picture, or part of one, for the UI.
#pragma once

#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace palomir {

/// A region of a texture, with the borders of its nine-slice frame in pixels.
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// The region in pixels: x, y from the bottom left, then width and height.
    glm::ivec4 region{0};
    /// Left, bottom, right, top borders in pixels; all zero for a plain picture.
    glm::vec4 border{0.0f};
    /// Texture pixels per canvas unit: 2 draws a 96-pixel picture 48 units wide.
    float pixelsPerUnit = 1.0f;

    static Sprite Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 1.0f)
    {
        Sprite sprite;
        sprite.region = {0, 0, texture->Width(), texture->Height()};
        sprite.texture = std::move(texture);
        sprite.pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
    /// A 1 × 1 white texture, for plain colour.
    static const std::shared_ptr<Texture>& White();
    /// A texture made once and kept for the whole run (theme pictures): its pixels are kept
    /// too, and sent again when the GL context is replaced.
    static std::shared_ptr<Texture> Lasting(const Image& image);
    /// Sends every lasting texture's pixels again; the UI renderer calls it for a new context.
    static void RestoreLasting();

    bool IsSliced() const { return border != glm::vec4(0.0f); }
    glm::vec2 Size() const { return glm::vec2(region.z, region.w); }
    explicit operator bool() const { return texture != nullptr; }
};

} // namespace palomir
