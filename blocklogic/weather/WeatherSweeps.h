// The shared steps of the weather kinds: the disc of chunks around the player, melt sweeps and
// the fades of a precipitation material.
#pragma once

#include "voxel/cell/ChunkCoord.h"

#include <memory>
#include <vector>

namespace palomir {

class ChunkVisualObject;
struct ParticleColumn;
class Material;
class WeatherSystemController;
template<class T>
class Ref;

/// A loaded chunk of the disc, with its distance as a share of the radius (0..1).
struct DiscChunk {
    ChunkCoord coord;
    float distance = 0.0f;
};

class WeatherSweeps {
public:
    /// The chunk coordinates within `radius` chunks of `centre`, nearest first.
    static std::vector<ChunkCoord> Disc(ChunkCoord centre, int radius);
    /// The loaded ones among them, each with f / radius² clamped to 0..1.
    static std::vector<DiscChunk> LoadedDisc(ChunkCoord centre, int radius);
    /// One melt sweep around the player: chunk k, nearest first, loses a stage after
    /// k × (meltingDelay × 0.5 / n) s. Nothing in the event world.
    static void MeltSnowAroundPlayer(WeatherSystemController& controller, float meltingDelay);
    /// Sets the material's colour to transparent black, then fades its alpha to 0.5 over 1 s.
    static void FadeIn(const std::shared_ptr<Material>& material);
    /// Fades the material's alpha to 0 over 1 s, then destroys the fields.
    static void FadeOutThenDestroy(const std::shared_ptr<Material>& material,
                                   std::vector<Ref<ChunkVisualObject>> fields);
    /// A new particle field at the world origin, its copies from the snow weather's list.
    static Ref<ChunkVisualObject> CreateField(const ParticleColumn& visualObject,
                                              const std::shared_ptr<Material>& material);
};

} // namespace palomir
