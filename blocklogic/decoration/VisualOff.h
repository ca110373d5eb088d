// A part of a decoration that only shows from its front.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

/// Every physics step: shows `container` exactly when the object's forward direction, against
/// the direction from the camera to the object, gives at least `minDot`. So a screen seen from
/// behind shows only its case. Main thread only.
class VisualOff : public Component {
public:
    Ref<SceneObject> container;
    float minDot = 0.5f;
    float currentDot = 0.0f;

    /// The dot product for a camera at `cameraPosition`, and the container shown or hidden.
    void Check(glm::vec3 cameraPosition);

protected:
    void OnPhysicsStep() override;
};

} // namespace palomir
