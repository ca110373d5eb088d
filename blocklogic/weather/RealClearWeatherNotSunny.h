// A clear sky that neither snows nor melts.
#pragma once

#include "blocklogic/weather/Weather.h"

namespace palomir {

class RealClearWeatherNotSunny : public Weather {
public:
    void ExecuteWeatherAt(ChunkCoord, std::vector<Ref<ChunkVisualObject>>&,
                          WeatherSystemController&) override
    {}
    void OnNearlyEnd(std::vector<Ref<ChunkVisualObject>>) override {}
};

} // namespace palomir
