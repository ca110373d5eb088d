// The open world's clock: a day of 3000 ticks, and the colour of the light at each of them.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace palomir {

class Material;

/// One tick every 0.2 s of real time, so a day lasts 600 s whatever the time scale. The world's
/// rule lets the day run, stand at a fixed hour or follow the device's clock. Each tick sets
/// the ambient colour of the moment on the scene's light (the block materials and everything
/// else the day tints), on the sky dome's tint, and scrolls the sky's colour strip. The clock
/// is class-wide, so the sky, clouds and weather read it without a reference. One lives in
/// "Main"; it also starts the signal network's tick.
class DaytimeSystem : public Component {
public:
    using GradientKey = BiomeEviromentRule::GradientKey;

    static constexpr int TICKS_PER_DAY = 3000;
    static constexpr float TICK_SECONDS = 0.2f;
    static constexpr float SIGNAL_TICK_SECONDS = 0.08f;
    /// Ticks a developer's keypad plus or minus moves the clock each physics step.
    static constexpr int DEVELOPER_TICK_STEP = 4;

    /// The tick of the day, 0-2999 in normal running; 0 at program start.
    static int TickInDay;
    /// What `TickInDay` was before the last step.
    static int PreiousTickInDay;
    /// The ambient colour of the moment.
    static glm::vec4 CurrentColor;
    /// `TickInDay` / 3000, written on every colour update.
    static float DaytimeDarkness;
    /// Raised at the start of every tick, before the clock moves.
    static Event<>& OnTick();
    /// 0 at the start of the cycle, 0.5 half a day later.
    static float NormalizedDaytime();

    /// The day's ambient colours over 0..1 (scene data).
    std::vector<GradientKey> ambientColor;
    /// The sky dome's material: its "uTint" takes the ambient colour, and the offset
    /// "uBaseMapOffset" of its colour strip scrolls once across a day.
    std::shared_ptr<Material> skyMaterial;
    /// Coloured like the biome's fog once the world is ready; may be empty.
    std::shared_ptr<Material> fakeFogMaterial;

    /// The biome's own gradient when it has one (read when the clock starts), else
    /// `ambientColor`.
    std::span<const GradientKey> AmbientColor() const;

    /// One step of the clock: raises `OnTick`, then steps by the world rule's time mode.
    void Tick();
    /// The clock's move for a time mode: 0 the day runs a tick, 1 it stands at
    /// `startGameDayTime`, 2 it follows the device's local clock.
    void Step(int timeMode, float startGameDayTime);
    void ForceSetTime(float cycleTime);
    void AmbientColorUpdate();

    /// The colour (8-bit RGBA) and brightness that tint a free object lit at `lightLevel`:
    /// the ambient colour pulled towards white as the light rises. The brightness is unclamped.
    static std::pair<glm::u8vec4, float> GetColorByLightLevel(uint8_t lightLevel);

    /// A colour gradient at `t`: linear between keys, the end keys' colours beyond them.
    static glm::vec4 Evaluate(std::span<const GradientKey> gradient, float t);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void StartClock();

    /// The world's biome's gradient, read when the clock starts; empty when it has none.
    std::vector<GradientKey> biomeGradient;
};

} // namespace palomir
