// The pictures that stand for worlds and biomes on the Home screen.
#pragma once

#include "platform/ui/Sprite.h"

#include <functional>

namespace palomir {

class BiomeEviromentRule;
class Component;
class WorldModel;

/// A world shows its land: until the world has a thumbnail of its own, its biome's icon.
class WorldPictures {
public:
    /// The biome's icon as a picture, made once a biome; an empty picture without icon pixels.
    static Sprite BiomeIcon(const BiomeEviromentRule& biome);
    /// The world's device-made thumbnail, else its biome's icon, else "Land"'s.
    static Sprite Thumbnail(const WorldModel& world);
    /// Hands `shown` the world's picture: its device-made thumbnail at once; else, when it has
    /// a thumbnail address, the downloaded picture once it arrives (the biome's icon when the
    /// download fails); else the biome's icon at once. `holder` keeps the download shared.
    static void RequestThumbnail(Component& holder, const WorldModel& world,
                                 std::function<void(const Sprite&)> shown);
};

} // namespace palomir
