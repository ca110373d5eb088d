// The pictures that stand for worlds and biomes on the Home screen.
#pragma once

#include "platform/ui/Sprite.h"

namespace palomir {

class BiomeEviromentRule;
class WorldModel;

/// A world shows its land: until the world has a thumbnail of its own, its biome's icon.
class WorldPictures {
public:
    /// The biome's icon as a picture, made once a biome; an empty picture without icon pixels.
    static Sprite BiomeIcon(const BiomeEviromentRule& biome);
    /// The world's device-made thumbnail, else its biome's icon, else "Land"'s.
    static Sprite Thumbnail(const WorldModel& world);
};

} // namespace palomir
