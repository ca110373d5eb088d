// The controls the box screens share: the camera's drag surface and the arrow pad.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/Ref.h"

namespace palomir {

class BoxOrbitCamera;
class SceneObject;

/// Builders for the capture screen and the area editor, so both move and look alike.
class SelectionControls {
public:
    /// Under every control of `screen`: drags turn the camera, pinches and the wheel zoom it.
    static void OrbitSurface(Ref<SceneObject> screen,
                             const std::function<BoxOrbitCamera*()>& orbit);
    /// The arrow pad at the bottom left: each button enters a step of one cell on one axis.
    static void MovePad(Ref<SceneObject> screen, std::function<void(glm::ivec3)> move);
};

} // namespace palomir
