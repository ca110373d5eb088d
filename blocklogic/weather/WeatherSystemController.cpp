/*
 * Decides which weather runs and carries out the change from one to the next. Start-up waits for a
 * loaded, settled world, then Begin subscribes to the day tick and to setting changes and makes
 * the first choice. From then on a fixed setting picks the weather directly, while the automatic
 * setting draws one from the biome's rates once enough of the day has passed. Every choice goes
 * through SetWeather, which records it, restarts the delay and swaps the running weather if it
 * differs.
 */
#include "blocklogic/weather/WeatherSystemController.h"

#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/weather/ChunkVisualObject.h"
#include "blocklogic/weather/Weather.h"
#include "foundation/commons/Commons.h"
#include "foundation/settings/DeveloperTools.h"
#include "online/config/RemoteConfigLoader.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "voxel/world/ChunkBuilder.h"
#include "voxel/world/ChunkTable.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

constexpr size_t LOADED_CHUNKS_BEFORE_WEATHER = 100;
constexpr float SETTLE_SECONDS = 10.0f;
constexpr size_t HISTORY = 2;
constexpr int SNOWY_ENTRY = 1;
constexpr int MAX_WEATHER_SETTING = 4;
// A start time this far below zero makes the delay look long over: at a daytime of 0.25 the
// distance is 0.25 + 5.5 = 5.75, which beats any delay below that.
constexpr float FIRST_DRAW_AT_ONCE = -5.5f;
constexpr int64_t TICKS_PER_MILLI = 10'000;
constexpr std::string_view FIRST_TIME_KEY = "IsFirstTime";

WeatherSystemController*& TheInstance()
{
    static WeatherSystemController* instance = nullptr;
    return instance;
}

} // namespace

Event<>& WeatherSystemController::onWeatherSettingChange()
{
    static Event<> event;
    return event;
}

WeatherSystemController* WeatherSystemController::Instance()
{
    return TheInstance();
}

// Times are shares of a day, so an end before the start lies in the next day: from 0.9 to 0.1 is 1
// - 0.9 + 0.1 = 0.2. Equal times give 0, not a full day.
float WeatherSystemController::CircularDistance(float start, float end)
{
    return start <= end ? end - start : 1.0f - start + end;
}

int WeatherSystemController::WeatherSetting()
{
    const WorldRule* rule = WorldState::CurrentRule();
    const int setting = rule ? rule->WeatherSetting() : 0;
    // A stored setting past the four weathers reads as automatic.
    return setting > MAX_WEATHER_SETTING ? 0 : setting;
}

bool WeatherSystemController::IsBuilderIdle()
{
    return !ChunkBuilder::HasAnythingToBuild();
}

void WeatherSystemController::OnCreate()
{
    TheInstance() = this;
}

void WeatherSystemController::OnDestroy()
{
    onWeatherSettingChange().Clear();
    StopAllRoutines();
    // Another controller may have registered since, and its entry must stay.
    if (TheInstance() == this) {
        TheInstance() = nullptr;
    }
}

// With the remote switch off, Begin is not scheduled, so neither ticks nor setting changes reach
// this controller. Otherwise the wait needs at least 101 active chunks and an idle builder,
// followed by the settling time.
void WeatherSystemController::OnStart()
{
    if (!RemoteConfigLoader::GetBool("weather_enable")) {
        return;
    }
    Commons::WaitUntil(
        *this,
        [] {
            return World::IsWorldReady() &&
                   World::ActiveChunks().Count() > LOADED_CHUNKS_BEFORE_WEATHER && IsBuilderIdle();
        },
        [this] { Commons::SetTimeout(*this, SETTLE_SECONDS, [this] { Begin(); }); });
}

void WeatherSystemController::Begin()
{
    DaytimeSystem::OnTick().Subscribe(*this, [this] { OnTick(); });
    onWeatherSettingChange().Subscribe(*this, [this] { OnWeatherSettingChange(); });
    // Applies a fixed setting at once. The OnTick below then returns early for such a world and
    // draws only for an automatic one.
    OnWeatherSettingChange();
    if (Prefs::GetInt(FIRST_TIME_KEY, 0) != 0) {
        StartWeatherNormalizedTime = FIRST_DRAW_AT_ONCE;
        OnTick();
        return;
    }
    // The first visit on a device is snowy, whatever the world's setting.
    if (weathers.size() > SNOWY_ENTRY) {
        SetWeather(weathers[SNOWY_ENTRY]);
    }
    Prefs::SetInt(FIRST_TIME_KEY, 1);
}

// Setting 2 selects weathers[1]. Going back to automatic leaves the current weather running and
// only restarts its delay, so the next draw is a whole delay away.
void WeatherSystemController::OnWeatherSettingChange()
{
    const int setting = WeatherSetting();
    if (setting != 0) {
        if (static_cast<size_t>(setting) <= weathers.size()) {
            SetWeather(weathers[static_cast<size_t>(setting - 1)]);
        }
        return;
    }
    StartWeatherNormalizedTime = DaytimeSystem::NormalizedDaytime();
}

std::shared_ptr<Weather> WeatherSystemController::Draw()
{
    const BiomeEviromentRule* biome = World::BiomeRule();
    return biome ? DrawFrom(biome->weatherRateList, weathers, passedWeather) : nullptr;
}

std::shared_ptr<Weather>
WeatherSystemController::DrawFrom(std::span<const BiomeEviromentRule::WeatherRate> rates,
                                  const std::vector<std::shared_ptr<Weather>>& weathers,
                                  const std::deque<std::shared_ptr<Weather>>& passedWeather)
{
    auto weatherOf = [&](int index) -> std::shared_ptr<Weather> {
        return index >= 0 && static_cast<size_t>(index) < weathers.size()
                   ? weathers[static_cast<size_t>(index)]
                   : nullptr;
    };
    // SetWeather also records repeats, so two equal entries mean that the same weather was chosen
    // twice in a row.
    const bool twiceTheSame =
        passedWeather.size() >= HISTORY && passedWeather[0] == passedWeather[1];
    if (twiceTheSame) {
        // With nothing else that can come out, the draw could never end: keep the weather.
        bool alternative = false;
        for (const auto& rate : rates) {
            alternative |= rate.weight > 0.0f && weatherOf(rate.weather) != passedWeather[0];
        }
        if (!alternative) {
            return nullptr;
        }
    }
    float total = 0.0f;
    for (const auto& rate : rates) {
        total += rate.weight;
    }
    // Seeded once: seeding again for each redraw repeats the same draw while the clock stands
    // (a manual clock, or within one tick of it), and the redraw never ends.
    Random& random = Random::Global();
    random.Seed(static_cast<uint32_t>(Clock::UnixMillis() * TICKS_PER_MILLI));
    for (;;) {
        const float r = random.Range(0.0f, total);
        Log::Info("Random: {}", r);
        std::shared_ptr<Weather> candidate;
        float sum = 0.0f;
        for (const auto& rate : rates) {
            sum += rate.weight;
            // The running sum turns weights into intervals: with weights 1 and 3 the total is 4,
            // so r = 0.5 takes the first entry and r = 2 the second. An index outside the list
            // yields null.
            if (sum >= r) {
                candidate = weatherOf(rate.weather);
                break;
            }
        }
        if (!twiceTheSame || candidate != passedWeather[0]) {
            return candidate;
        }
    }
}

void WeatherSystemController::OnTick()
{
    if (WeatherSetting() != 0) {
        return;
    }
    const BiomeEviromentRule* biome = World::BiomeRule();
    if (!biome || biome->weatherRateList.empty()) {
        return;
    }
    // The delay is a share of a day and must be strictly exceeded: with 0.25, a weather begun at
    // 0.9 is still kept at 0.1, where the distance is 0.2.
    if (!(biome->weatherChangeDelay <
          CircularDistance(StartWeatherNormalizedTime, DaytimeSystem::NormalizedDaytime()))) {
        return;
    }
    // An empty draw leaves the start time alone, so the next tick may draw again without waiting
    // for another delay.
    if (std::shared_ptr<Weather> candidate = Draw()) {
        SetWeather(std::move(candidate));
    }
}

void WeatherSystemController::SetWeather(std::shared_ptr<Weather> weather)
{
    StartWeatherNormalizedTime = DaytimeSystem::NormalizedDaytime();
    // Recorded before the early return below, because DrawFrom must also see choices that did not
    // change the weather.
    passedWeather.push_back(weather);
    while (passedWeather.size() > HISTORY) {
        passedWeather.pop_front();
    }
    if (!weather || weather == currentWeather) {
        return;
    }
    // The ending weather gets its own list of fields, since the member is cleared and handed to
    // the next weather.
    std::vector<Ref<ChunkVisualObject>> copy = weatherVisualObjects;
    if (currentWeather) {
        currentWeather->OnNearlyEnd(copy);
    }
    // Must come before ExecuteWeatherAt, or it would also stop the timers that the new weather
    // starts on this component.
    StopAllRoutines();
    weatherVisualObjects.clear();
    currentWeather = std::move(weather);
    // Marks the builder as busy before the new weather starts, so whatever waits for IsBuilderIdle
    // holds until the builder has nothing left to build.
    ChunkBuilder::SetHasAnythingToBuild(true);
    const World* world = World::Instance();
    currentWeather->ExecuteWeatherAt(world ? world->PlayerChunkCoord() : ChunkCoord{},
                                     weatherVisualObjects, *this);
}

// Developer shortcut, left Ctrl with keypad 3. It picks evenly among the biome's entries, ignoring
// their weights, the delay, the world's setting and the rule against repeats.
void WeatherSystemController::OnFrame()
{
    if (!DeveloperTools::Enabled() || !Input::GetKey(Key::LeftControl) ||
        !Input::GetKeyDown(Key::Keypad3)) {
        return;
    }
    const BiomeEviromentRule* biome = World::BiomeRule();
    if (!biome || biome->weatherRateList.empty()) {
        return;
    }
    const int pick = Random::Global().Range(0, static_cast<int>(biome->weatherRateList.size()));
    const int index = biome->weatherRateList[static_cast<size_t>(pick)].weather;
    if (index >= 0 && static_cast<size_t>(index) < weathers.size()) {
        SetWeather(weathers[static_cast<size_t>(index)]);
    }
}

} // namespace palomir
