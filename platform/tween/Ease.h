// Easing curves for tweens.
#pragma once

namespace palomir {

/// How a tween's progress (0..1 in time) maps to progress in value.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    /// Overshoots a little and settles: popups easing in.
    BackOut,
    /// Fast, then slowing sharply: a flick.
    ExpoOut,
    /// A long slow end: a wheel running down.
    QuintOut,
};

/// The eased value of `t` in 0..1; 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

} // namespace palomir
