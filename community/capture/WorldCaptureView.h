// The thumbnail capture layer's screen.
#pragma once

#include "platform/Ref.h"

#include <vector>

namespace palomir {

class SceneObject;
class WorldCaptureLayer;

/// Lays the capture layer out from the theme's pieces: a frame around what the picture holds,
/// its buttons, and the panel that shows the picture taken.
class WorldCaptureView {
public:
    /// Builds the layer, hidden, under `canvas`; `hidden` are the HUD's parts it hides.
    static Ref<WorldCaptureLayer> Build(Ref<SceneObject> canvas,
                                        std::vector<Ref<SceneObject>> hidden);
};

} // namespace palomir
