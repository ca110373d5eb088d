// The sky of the "Main" scene: dome, sun, moon, stars, drifting clouds and the cloud layer.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class BiomeEviromentRule;
class Camera;
class World;

/// Builds the world's sky and its clock into the scene being built. The sky has a camera of its
/// own, drawn first and far, on `SKY_LAYER`; the player's cameras draw the world over it.
class SkyScene {
public:
    /// The layer of everything the sky camera draws; the player's cameras leave it out.
    static constexpr int SKY_LAYER = 30;

    /// The sky is drawn behind `view`, or behind the player's camera system's cameras when
    /// there is none.
    static void Build(const BiomeEviromentRule* biome, Ref<World> world, Camera* view = nullptr);
};

} // namespace palomir
