// A shake that draws the eye to a message.
#pragma once

#include "platform/Tween.h"

namespace palomir {

class UiRect;

/// Shakes a rectangle's anchored position about (0, 0) for `seconds`: `vibrato` jolts a second
/// in directions that stray up to `randomness` degrees from the last, `strength` units at first
/// and fading to nothing. It ends at (0, 0).
Tween ShakeAnchoredPosition(UiRect& rect, float seconds, float strength = 10.0f, int vibrato = 90,
                            float randomness = 90.0f);

} // namespace palomir
