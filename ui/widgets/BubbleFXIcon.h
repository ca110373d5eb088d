// A small icon that rises from a place in the world and goes back to its pool.
#pragma once

#include "foundation/lifetime/Pool.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

namespace palomir {

/// A pooled picture in the world, such as a note over a sound block. `Init` stops what it was
/// doing, puts it at `position` facing the camera, and moves it to `destination` over
/// `duration` seconds; then it switches off and returns to its pool.
class BubbleFXIcon : public PoolableObject<BubbleFXIcon> {
public:
    void Init(glm::vec3 position, glm::vec3 destination, Ease ease, float duration);
};

} // namespace palomir
