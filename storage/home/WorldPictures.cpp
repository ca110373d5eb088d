/*
 * Chooses the picture that stands for a world: its own cached thumbnail, else a downloaded one,
 * else its biome's icon. The synchronous lookup also gives the download path its immediate answer
 * and its fallback, so both agree on what a world without a thumbnail looks like. Biome icons are
 * scaled up once and then shared through a cache that lasts as long as the program.
 */
#include "storage/home/WorldPictures.h"

#include "online/textures/TextureRequester.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "storage/worlds/WorldModel.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <algorithm>
#include <map>
#include <string>

namespace palomir {
namespace {

constexpr int ICON_UPSCALE = 4;

} // namespace

Sprite WorldPictures::BiomeIcon(const BiomeEviromentRule& biome)
{
    // Keyed by name alone: a second rule with the same name gets the picture made for the first.
    static std::map<std::string, Sprite> made;
    if (const auto it = made.find(biome.biomeName); it != made.end()) {
        return it->second;
    }
    const int side = biome.iconSize;
    // Four bytes a pixel, so a side of 16 needs exactly 1024 bytes. The empty result is not
    // cached, and a later call checks the pixels again.
    if (side <= 0 || biome.iconPixels.size() != static_cast<size_t>(side) * side * 4) {
        return {};
    }
    // Icons are drawn pixel by pixel; blown up here, smoothing keeps their edges sharp.
    const int big = side * ICON_UPSCALE;
    Image image(big, big);
    for (int y = 0; y < big; ++y) {
        for (int x = 0; x < big; ++x) {
            // Integer division maps each 4 × 4 block to one source pixel: with side 16, target (5,
            // 9) reads source (1, 2), at byte (2 * 16 + 1) * 4 = 132.
            const size_t from =
                (static_cast<size_t>(y / ICON_UPSCALE) * side + x / ICON_UPSCALE) * 4;
            std::copy_n(&biome.iconPixels[from], 4, image.At(x, y));
        }
    }
    Sprite sprite = Sprite::Whole(Sprite::Lasting(image));
    made.emplace(biome.biomeName, sprite);
    return sprite;
}

Sprite WorldPictures::Thumbnail(const WorldModel& world)
{
    if (world.cacheThumbnail) {
        return Sprite::Whole(world.cacheThumbnail);
    }
    const BiomeEviromentRule* biome = world.BiomeForThumbnail();
    return biome ? BiomeIcon(*biome) : Sprite{};
}

void WorldPictures::RequestThumbnail(Component& holder, const WorldModel& world,
                                     std::function<void(const Sprite&)> shown)
{
    if (world.cacheThumbnail || world.ThumbnailMediumUrl.empty()) {
        shown(Thumbnail(world));
        return;
    }
    // Taken now and captured by value, so the callback does not touch `world`, which may be gone
    // when the download ends.
    const Sprite fallback = Thumbnail(world);
    // A failed download stays cached and answers every later screen at once; its failure was
    // logged when it happened, not again each time a list shows the world.
    const bool failedBefore = TextureRequester::HasFailed(world.ThumbnailMediumUrl);
    TextureRequester::RequestTexture(
        holder, world.ThumbnailMediumUrl,
        [fallback, failedBefore, shown = std::move(shown)](std::shared_ptr<Texture> texture) {
            if (!texture) {
                if (!failedBefore) {
                    Log::Error("Failed to pull thumbnail");
                }
                shown(fallback);
                return;
            }
            shown(Sprite::Whole(std::move(texture)));
        });
}

} // namespace palomir
