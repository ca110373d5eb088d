// Registers a camera in the shared list of observed cameras.
#pragma once

#include "platform/Scene.h"

#include <vector>

namespace palomir {

class Camera;

/// Adds `trackingCam` to `MainCams()` when it starts (also when it is empty or already listed)
/// and removes its first occurrence when destroyed.
class CameraObserver : public Component {
public:
    Ref<Camera> trackingCam;

    /// The cameras of every live observer, in registration order, repeats included.
    static const std::vector<Ref<Camera>>& MainCams();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace palomir
