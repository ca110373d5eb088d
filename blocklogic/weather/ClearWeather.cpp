/*
 * Repeats a melt sweep around the player once the chunk builder is idle. Both methods share
 * `melting`, the handle that stops the repeat; it is filled only when the wait ends.
 */
#include "blocklogic/weather/ClearWeather.h"

#include "blocklogic/weather/WeatherSweeps.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "foundation/commons/Commons.h"

namespace palomir {

void ClearWeather::ExecuteWeatherAt(ChunkCoord, std::vector<Ref<ChunkVisualObject>>&,
                                    WeatherSystemController& owner)
{
    if (controller && melting) {
        controller->StopRoutine(melting);
    }
    // Emptied at once, since the new handle arrives only in the callback below and the old one is
    // not to be stopped again meanwhile.
    melting = {};
    controller = &owner;
    // Once the chunk builder has had a pass with nothing to do.
    Commons::WaitUntil(owner, WeatherSystemController::IsBuilderIdle, [this, &owner] {
        const float delay = meltingDelay;
        melting = Commons::SetInterval(
            owner, [&owner, delay] { WeatherSweeps::MeltSnowAroundPlayer(owner, delay); }, delay);
    });
}

void ClearWeather::OnNearlyEnd(std::vector<Ref<ChunkVisualObject>>)
{
    if (controller && melting) {
        controller->StopRoutine(melting);
    }
    melting = {};
}

} // namespace palomir
