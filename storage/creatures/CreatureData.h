// One mob placed in a world, as its creature file keeps it.
#pragma once

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace palomir {

class SceneObject;

/// A mob's record: its number within its region's list, where it was last seen and its kind.
struct CreatureData {
    int32_t instanceID = 0;
    glm::vec3 position{0.0f};
    /// The mob kind: the key of its template among the mob definitions.
    uint16_t mobID = 0;
    /// The live mob while it exists in the scene, shown or hidden.
    Ref<SceneObject> instance;
};

} // namespace palomir
