// The one current weather of the open world: fixed by the world's rule or drawn from the biome.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace palomir {

class ChunkVisualObject;
class Weather;

/// Switches weathers: each day tick it may draw the next from the biome's weighted list once
/// the biome's delay has passed, never the same one three times running. Every timer of a
/// weather is a routine of this component, so a change of weather ends them all.
class WeatherSystemController : public Component {
public:
    /// Entry n − 1 is the weather that the world rule's setting n names: sunny, snow, rain,
    /// clear.
    std::vector<std::shared_ptr<Weather>> weathers;
    /// The biome's rate list names weathers by their index in `weathers`.
    std::deque<std::shared_ptr<Weather>> passedWeather;
    float StartWeatherNormalizedTime = 0.0f;
    std::vector<Ref<ChunkVisualObject>> weatherVisualObjects;

    /// Raised by the world-rule panel when it closes.
    static Event<>& onWeatherSettingChange();
    static WeatherSystemController* Instance();

    const std::shared_ptr<Weather>& CurrentWeather() const { return currentWeather; }
    void SetWeather(std::shared_ptr<Weather> weather);
    void OnWeatherSettingChange();
    void OnTick();
    /// Forwards around the day from `start` to `end`.
    static float CircularDistance(float start, float end);
    /// The world rule's weather setting, 0 (automatic) when out of range.
    static int WeatherSetting();
    /// Whether the snow and melt schedules may start: the chunk builder has nothing to build.
    static bool IsBuilderIdle();
    /// A weighted draw from `rates` (weathers by index), never a weather that the last two
    /// choices both were; nothing when no other weather can come out.
    static std::shared_ptr<Weather>
    DrawFrom(std::span<const BiomeEviromentRule::WeatherRate> rates,
             const std::vector<std::shared_ptr<Weather>>& weathers,
             const std::deque<std::shared_ptr<Weather>>& passedWeather);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Begin();
    std::shared_ptr<Weather> Draw();

    std::shared_ptr<Weather> currentWeather;
};

} // namespace palomir
