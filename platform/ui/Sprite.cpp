#include "platform/ui/Sprite.h"

#include <algorithm>

namespace palomir {

const std::shared_ptr<Texture>& Sprite::White()
{
    static const std::shared_ptr<Texture> white = [] {
        Image image(1, 1);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
        return Texture::Create(image);
    }();
    return white;
}

} // namespace palomir
