/*
 * Adds a field of falling columns, fades its material in, and repeats a melt sweep once the chunk
 * builder is idle. The sweeps are timers on the controller, so OnNearlyEnd only has to fade and
 * destroy the fields.
 */
#include "blocklogic/weather/RainWeather.h"

#include "blocklogic/weather/WeatherSweeps.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "foundation/commons/Commons.h"

namespace palomir {

void RainWeather::ExecuteWeatherAt(ChunkCoord, std::vector<Ref<ChunkVisualObject>>& objects,
                                   WeatherSystemController& owner)
{
    objects.push_back(WeatherSweeps::CreateField(visualObject, rainMaterial));
    WeatherSweeps::FadeIn(rainMaterial);
    controller = &owner;
    // Copied, so the callbacks need neither this object nor a later value.
    const float delay = meltingDelay;
    Commons::WaitUntil(owner, WeatherSystemController::IsBuilderIdle, [&owner, delay] {
        Commons::SetInterval(
            owner, [&owner, delay] { WeatherSweeps::MeltSnowAroundPlayer(owner, delay); }, delay);
    });
}

void RainWeather::OnNearlyEnd(std::vector<Ref<ChunkVisualObject>> visualObjects)
{
    WeatherSweeps::FadeOutThenDestroy(rainMaterial, std::move(visualObjects));
}

} // namespace palomir
