/*
 * Makes textures whose pixels stay in memory, in one list shared by the process, so that they can
 * be uploaded again after the GL context is replaced.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <vector>

namespace palomir {

namespace {

struct LastingTexture {
    // Weak, so the list does not keep a texture alive once its users let go.
    std::weak_ptr<Texture> texture;
    Image pixels;
};

std::vector<LastingTexture>& LastingTextures()
{
    static std::vector<LastingTexture> textures;
    return textures;
}

} // namespace

const std::shared_ptr<Texture>& Sprite::White()
{
    static const std::shared_ptr<Texture> white = [] {
        Image image(1, 1);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
        return Lasting(image);
    }();
    return white;
}

std::shared_ptr<Texture> Sprite::Lasting(const Image& image)
{
    std::shared_ptr<Texture> texture = Texture::Create(image);
    LastingTextures().push_back({texture, image});
    return texture;
}

void Sprite::RestoreLasting()
{
    auto& all = LastingTextures();
    // Expired entries go first, along with their pixels, so that lock() below finds a live
    // texture.
    std::erase_if(all, [](const LastingTexture& t) { return t.texture.expired(); });
    for (const LastingTexture& t : all) {
        t.texture.lock()->Update(t.pixels);
    }
}

} // namespace palomir
