// A point that knows whether it is under water.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Scene.h"

namespace palomir {

/// Reports whether the cell at its object's position plus `offset` holds a liquid, but only
/// while `dependBehaviour` (for a camera: the camera itself) is active and enabled.
class WaterSensor : public Component {
public:
    glm::vec3 offset{0.0f};
    Ref<Component> dependBehaviour;

    bool IsUnderWater() const;
};

} // namespace palomir
