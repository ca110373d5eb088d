// Rain: falling columns around the camera, and snow melting around the player.
#pragma once

#include "blocklogic/weather/ChunkVisualObject.h"
#include "blocklogic/weather/Weather.h"
#include "platform/Routine.h"

#include <memory>

namespace palomir {

class Material;

class RainWeather : public Weather {
public:
    ParticleColumn visualObject;
    std::shared_ptr<Material> rainMaterial;
    float meltingDelay = 15.0f;

    void ExecuteWeatherAt(ChunkCoord coord, std::vector<Ref<ChunkVisualObject>>& objects,
                          WeatherSystemController& controller) override;
    void OnNearlyEnd(std::vector<Ref<ChunkVisualObject>> visualObjects) override;

private:
    WeatherSystemController* controller = nullptr;
};

} // namespace palomir
