/*
 * Writes rotation keys at the start, middle and end of a loop and smooths each curve. The length
 * given should be the clip's own, so that the closing key falls on its end.
 */
#include "actors/models/CreatureMotion.h"

#include "platform/Animation.h"

#include <utility>

namespace palomir {

void CreatureMotion::Swing(AnimationClip& clip, const char* part, float degrees, float length,
                           bool opposite)
{
    // With 24 degrees the keys are 24, -24, 24; opposite makes them -24, 24, -24, half a loop
    // apart.
    const float a = opposite ? -degrees : degrees;
    clip.AddRotation(part, 0.0f, {a, 0, 0});
    clip.AddRotation(part, length * 0.5f, {-a, 0, 0});
    clip.AddRotation(part, length, {a, 0, 0});
    clip.Curve(part).interpolation = KeyInterpolation::Smooth;
}

void CreatureMotion::Flap(AnimationClip& clip, float degrees, float recoil, float length)
{
    // The side mirrors the wings: 45 degrees with a recoil of 0.4 gives WingR 45, -18, 45 and
    // WingL -45, 18, -45.
    for (const auto& [part, side] : {std::pair{"WingL", -1.0f}, {"WingR", 1.0f}}) {
        clip.AddRotation(part, 0.0f, {0, 0, side * degrees});
        clip.AddRotation(part, length * 0.5f, {0, 0, -side * degrees * recoil});
        clip.AddRotation(part, length, {0, 0, side * degrees});
        clip.Curve(part).interpolation = KeyInterpolation::Smooth;
    }
}

} // namespace palomir
