// The fog and the reach of the view, fitted to the view distance.
#pragma once

namespace palomir {

class BiomeEviromentRule;
class Camera;

/// The air of a world: fog of the biome's horizon colour that ends inside the drawn chunks
/// wherever the view distance is (the two outer rings of loaded chunks are never drawn), and a
/// camera that draws no farther.
class WorldAir {
public:
    static constexpr int UNDRAWN_RINGS = 2;
    static constexpr float FOG_START_FRACTION = 0.55f;

    /// Where the fog ends, in units from the camera.
    static float FogEnd();
    /// Sets the fog and `camera`'s sky colour and far plane; the biome may be none.
    static void Fit(const BiomeEviromentRule* biome, Camera& camera);
    /// The same for both cameras of the player's camera system.
    static void FitAll(const BiomeEviromentRule* biome);
};

} // namespace palomir
