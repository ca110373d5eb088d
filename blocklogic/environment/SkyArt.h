// The pictures and colours of the sky, made from a biome's colours.
#pragma once

#include "blocklogic/environment/DaytimeSystem.h"
#include "platform/Image.h"

#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

class BiomeEviromentRule;

/// The day of the sky on the clock's hours: the cycle starts at midnight, with the sun at its
/// lowest; it rises at six (a quarter), stands highest at noon (half) and sets at six in the
/// evening (three quarters), so the hours the rule panel shows and the device's clock in the
/// real-clock mode match what the sky does.
class SkyArt {
public:
    static constexpr int STRIP_WIDTH = 256;
    static constexpr int STRIP_HEIGHT = 32;

    /// The ambient colour over the day.
    static std::vector<DaytimeSystem::GradientKey> AmbientGradient();
    /// A strip of sky colours: across, the time of day (0..1); up, the height above the
    /// horizon (the bottom row is the horizon, the top the zenith). Day colours are the
    /// biome's; dawn, dusk and night are shared.
    static Image SkyStrip(glm::vec3 dayHorizon, glm::vec3 dayZenith);
    /// The strip's colour at a time of day and a height (0 horizon, 1 zenith), linearly
    /// between texels and wrapping across like the texture.
    static glm::vec3 SampleStrip(const Image& strip, float time, float height);
    /// The part of the day at which the sun rises: six o'clock.
    static constexpr float SUNRISE = 0.25f;
    /// The part of the day at which the sun stands highest.
    static constexpr float NOON = 0.5f;

    /// How high the sun stands: 1 at its highest, 0 at the horizon, −1 at its lowest.
    static float SunElevation(float normalizedDaytime);

    static Image SunPicture();
    static Image MoonPicture();
    static Image StarPicture();
    static Image CloudPicture(int seed);
};

} // namespace palomir
