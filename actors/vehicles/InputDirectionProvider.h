// Where the driver steers.
#pragma once

#include "platform/Scene.h"

#include <glm/vec2.hpp>

namespace palomir {

/// A steering and throttle wish: x steers (right positive), y drives (forward positive).
class InputDirectionProvider : public Component {
public:
    glm::vec2 Direction() const { return direction; }
    void SetDirection(glm::vec2 d) { direction = d; }

protected:
    glm::vec2 direction{0.0f};
};

} // namespace palomir
