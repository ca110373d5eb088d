// The sunny weather: it melts snow and ice around the player.
#pragma once

#include "blocklogic/weather/Weather.h"
#include "platform/Routine.h"

namespace palomir {

class ClearWeather : public Weather {
public:
    float meltingDelay = 15.0f;

    void ExecuteWeatherAt(ChunkCoord coord, std::vector<Ref<ChunkVisualObject>>& objects,
                          WeatherSystemController& controller) override;
    void OnNearlyEnd(std::vector<Ref<ChunkVisualObject>> visualObjects) override;

private:
    WeatherSystemController* controller = nullptr;
    RoutineHandle melting;
};

} // namespace palomir
