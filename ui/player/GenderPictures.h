// The badges that show whether the player plays a boy or a girl.
#pragma once

#include "platform/ui/Sprite.h"

#include <array>

namespace palomir {

/// Two round badges drawn once in code: a blue one with the ring and arrow, a pink one with the
/// ring and cross. Index them by the player's gender value (0 boy, 1 girl). Main thread only.
class GenderPictures {
public:
    /// Pixels a side; drawn at twice the size they are shown, like the theme's pictures.
    static constexpr int PIXELS = 64;

    static const std::array<Sprite, 2>& All();
};

} // namespace palomir
