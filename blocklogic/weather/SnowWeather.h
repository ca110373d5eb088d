// Snow: falling flakes around the camera, and snow laid on the land in timed passes.
#pragma once

#include "blocklogic/weather/ChunkVisualObject.h"
#include "blocklogic/weather/Weather.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace palomir {

class Material;

class SnowWeather : public Weather {
public:
    /// Seconds after which the snow's activation runs again.
    static constexpr float REPEAT_SECONDS = 600.0f;
    /// How long a pass spreads its chunks over.
    static constexpr float PASS_SECONDS = 18.0f;

    ParticleColumn visualObject;
    std::shared_ptr<Material> snowMaterial;

    void ExecuteWeatherAt(ChunkCoord coord, std::vector<Ref<ChunkVisualObject>>& objects,
                          WeatherSystemController& controller) override;
    void OnNearlyEnd(std::vector<Ref<ChunkVisualObject>> visualObjects) override;

    /// The positions of the particle columns: one on every surface column of the nine chunks
    /// around the camera within `sqrRenderDistance` blocks (a radius), turned 45° or 135°
    /// and stretched 50 high.
    static std::vector<glm::mat4> GetRenderList(float sqrRenderDistance);
    /// One timed pass: after `timeout` s, snow on the loaded chunks of the disc, nearest first,
    /// spread over 18 s; the rate goes from `densitive.x` near to `densitive.y` at the rim.
    static void CollectAffectChunkAndSnow(WeatherSystemController& controller, glm::vec2 densitive,
                                          float timeout);
    /// The three passes of a snowfall, started together.
    static void StartSnowSchedule(WeatherSystemController& controller);
};

} // namespace palomir
