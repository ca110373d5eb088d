/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state
 * between calls.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace palomir {

float Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return t * (2.0f - t);
    case Ease::QuadInOut:
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 2 * 0.0625
        // = 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::CubicIn:
        return t * t * t;
    case Ease::CubicOut: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::CubicInOut: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::BackOut: {
        // The classic overshoot constant: about 10 % past the goal at the peak.
        constexpr float OVERSHOOT = 1.70158f;
        const float u = t - 1.0f;
        // At t = 0, u is -1 and the bracket is -1, so the result is 0.
        return 1.0f + u * u * ((OVERSHOOT + 1.0f) * u + OVERSHOOT);
    }
    case Ease::ExpoOut: {
        constexpr float STEEPNESS = -10.0f;
        // The formula alone would stop near 0.999 at t = 1, so the end is set exactly.
        return t >= 1.0f ? 1.0f : 1.0f - std::exp2(STEEPNESS * t);
    }
    case Ease::QuintOut: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u * u;
    }
    }
    return t;
}

} // namespace palomir
