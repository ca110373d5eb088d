// A constant spin about the object's own vertical axis.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Turns its object by `speed` degrees a second of game time about its own vertical axis, so
/// it stands still while the game is paused.
class Rotate : public Component {
public:
    static constexpr float DEFAULT_SPEED = 20.0f;
    float speed = DEFAULT_SPEED;

protected:
    void OnFrame() override;
};

} // namespace palomir
