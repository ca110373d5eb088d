// A camera that flies freely, for looking over the land without a player.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Scene.h"

namespace palomir {

/// Moves its object with W A S D (Space up, Shift down, Control faster) and turns it while the
/// right or left mouse button is dragged.
class FreeFlyCamera : public Component {
public:
    /// Blocks a second.
    float speed = 12.0f;
    float fastFactor = 4.0f;
    /// Degrees a pixel of mouse movement.
    float lookSensitivity = 0.2f;

protected:
    void OnFrame() override;

private:
    glm::vec2 lastMouse{0.0f};
    bool dragging = false;
};

} // namespace palomir
