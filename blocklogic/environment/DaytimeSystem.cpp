/*
 * Keeps the class-wide clock of the day and turns its tick into light. Once the world is ready,
 * one timer drives the signal network and another calls `Tick`, which raises the event, reads the
 * world rule and passes it to `Step`. `Step` advances the count or goes through `ForceSetTime`;
 * either way `AmbientColorUpdate` then writes the scene's ambient light and the sky material.
 * `GetColorByLightLevel` needs no instance, but reflects the last of those updates.
 */
#include "blocklogic/environment/DaytimeSystem.h"

#include "blocklogic/signal/ElectricFlow.h"
#include "foundation/commons/Commons.h"
#include "foundation/settings/DeveloperTools.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "voxel/world/World.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr int TIME_MODE_FIXED = 1;
constexpr int TIME_MODE_REALTIME = 2;
constexpr int64_t MILLIS_PER_DAY = 86'400'000;
constexpr int64_t MILLIS_PER_SECOND = 1000;
/// A world without a rule starts at one o'clock, as a new rule does.
constexpr float DEFAULT_START_TIME = 1.0f / 24.0f;
constexpr float MAX_LIGHT_LEVEL = 15.0f;
constexpr float CHANNEL_MAX = 255.0f;

struct RuleTime {
    int mode = 0;
    float start = DEFAULT_START_TIME;
};

RuleTime CurrentRuleTime()
{
    // Without a rule the defaults hold: mode 0, a running day, from 1/24 of the cycle, which is
    // tick 125.
    if (const WorldRule* rule = WorldState::CurrentRule()) {
        return {rule->TimeMode(), rule->StartGameDayTime()};
    }
    return {};
}

} // namespace

int DaytimeSystem::TickInDay = 0;
int DaytimeSystem::PreiousTickInDay = 0;
glm::vec4 DaytimeSystem::CurrentColor{1.0f};
float DaytimeSystem::DaytimeDarkness = 0.0f;

Event<>& DaytimeSystem::OnTick()
{
    static Event<> event;
    return event;
}

float DaytimeSystem::NormalizedDaytime()
{
    return static_cast<float>(TickInDay) / static_cast<float>(TICKS_PER_DAY);
}

std::span<const DaytimeSystem::GradientKey> DaytimeSystem::AmbientColor() const
{
    if (!biomeGradient.empty()) {
        return biomeGradient;
    }
    return ambientColor;
}

// Keys must be in ascending time, since the search stops at the first key at or after `t`. Between
// keys at 0.18 and 0.225, t = 0.2025 gives f = 0.5, an even mix. An empty gradient gives white.
glm::vec4 DaytimeSystem::Evaluate(std::span<const GradientKey> gradient, float t)
{
    if (gradient.empty()) {
        return glm::vec4(1.0f);
    }
    if (t <= gradient.front().time) {
        return gradient.front().color;
    }
    for (size_t i = 1; i < gradient.size(); ++i) {
        const GradientKey& next = gradient[i];
        if (t <= next.time) {
            const GradientKey& last = gradient[i - 1];
            const float span = next.time - last.time;
            const float f = span > 0.0f ? (t - last.time) / span : 1.0f;
            return glm::mix(last.color, next.color, f);
        }
    }
    return gradient.back().color;
}

void DaytimeSystem::OnStart()
{
    Commons::WaitUntil(*this, [] { return World::IsWorldReady(); }, [this] { StartClock(); });
}

void DaytimeSystem::StartClock()
{
    // Signals left from another world are never delivered in this one.
    ElectricFlow::ClearAll();
    Commons::SetIntervalSafely(*this, [] { ElectricFlow::RedStoneTick(); }, SIGNAL_TICK_SECONDS);
    Commons::SetIntervalSafely(*this, [this] { Tick(); }, TICK_SECONDS);
    const BiomeEviromentRule* biome = World::BiomeRule();
    // The gradient has to be in place before `ForceSetTime`, which evaluates it at once for the
    // first colour.
    biomeGradient = biome ? biome->ambientColorOverride() : std::vector<GradientKey>{};
    ForceSetTime(CurrentRuleTime().start);
    if (fakeFogMaterial && biome) {
        fakeFogMaterial->SetColor("uColor", biome->fogColor);
    }
}

void DaytimeSystem::Tick()
{
    OnTick().Raise();
    // Read afresh on every tick, so a changed rule takes effect at the next one.
    const RuleTime rule = CurrentRuleTime();
    Step(rule.mode, rule.start);
}

void DaytimeSystem::Step(int timeMode, float startGameDayTime)
{
    const RuleTime rule{timeMode, startGameDayTime};
    if (rule.mode == TIME_MODE_REALTIME) {
        const int64_t local = Clock::UnixMillis() +
                              static_cast<int64_t>(Clock::LocalOffsetSeconds()) * MILLIS_PER_SECOND;
        // `%` keeps the sign of a negative value, so a day is added and the result reduced again.
        // 18:00 local is 64,800,000 ms, 0.75 of the cycle, tick 2250.
        const int64_t sinceMidnight = ((local % MILLIS_PER_DAY) + MILLIS_PER_DAY) % MILLIS_PER_DAY;
        ForceSetTime(static_cast<float>(sinceMidnight) / static_cast<float>(MILLIS_PER_DAY));
        return;
    }
    if (rule.mode == TIME_MODE_FIXED) {
        ForceSetTime(rule.start);
        return;
    }
    PreiousTickInDay = TickInDay;
    TickInDay += 1;
    // Not a plain equality, because the developer keys can carry the count past 2999 between
    // ticks; any overshoot is dropped.
    if (TickInDay >= TICKS_PER_DAY) {
        TickInDay = 0;
    }
    AmbientColorUpdate();
}

void DaytimeSystem::ForceSetTime(float cycleTime)
{
    TickInDay = static_cast<int>(std::floor(cycleTime * static_cast<float>(TICKS_PER_DAY)));
    // Equal counts mean a jump does not read as a step through the hours between.
    PreiousTickInDay = TickInDay;
    AmbientColorUpdate();
}

void DaytimeSystem::AmbientColorUpdate()
{
    DaytimeDarkness = static_cast<float>(TickInDay) / static_cast<float>(TICKS_PER_DAY);
    CurrentColor = Evaluate(AmbientColor(), DaytimeDarkness);
    Renderer::Settings().ambient = glm::vec3(CurrentColor);
    if (skyMaterial) {
        skyMaterial->SetColor("uTint", CurrentColor);
        skyMaterial->Set("uBaseMapOffset", glm::vec2(DaytimeDarkness, 0.0f));
    }
}

std::pair<glm::u8vec4, float> DaytimeSystem::GetColorByLightLevel(uint8_t lightLevel)
{
    const float t = static_cast<float>(lightLevel) / MAX_LIGHT_LEVEL;
    const float a = (CurrentColor.x + CurrentColor.y + CurrentColor.z) / 3.0f;
    // The stronger of cell light and ambient average decides. With ambient (0.44, 0.48, 0.68) the
    // average is 0.533, so light 0 gives bytes (188, 193, 217), and light 15 gives white.
    const float brightness = std::max(t, a);
    const glm::vec4 colour =
        CurrentColor + (glm::vec4(1.0f) - CurrentColor) * std::clamp(brightness, 0.0f, 1.0f);
    const glm::vec4 bytes = glm::round(glm::clamp(colour, 0.0f, 1.0f) * CHANNEL_MAX);
    return {glm::u8vec4(bytes), brightness};
}

void DaytimeSystem::OnPhysicsStep()
{
    if (!DeveloperTools::Enabled()) {
        return;
    }
    if (Input::GetKey(Key::KeypadPlus)) {
        TickInDay += DEVELOPER_TICK_STEP;
    }
    if (Input::GetKey(Key::KeypadMinus)) {
        TickInDay -= DEVELOPER_TICK_STEP;
        // One added day is enough for a step of 4: from tick 2 the count goes to -2, then 2998.
        // The colour follows at the next clock tick.
        if (TickInDay < 0) {
            TickInDay += TICKS_PER_DAY;
        }
    }
}

} // namespace palomir
