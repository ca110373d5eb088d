// The layout of the placement screen.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class BlueprintUI;
class SceneObject;
class UIManager;

/// Builds the placement screen into `screen` (a full-window element of the HUD, inactive):
/// a drag area that orbits the camera, the move pad and turn button at the lower left, the
/// place and instant-build buttons at the lower right, the close button at the top, and the
/// blueprint camera, which the HUD shell switches with the world's.
class BlueprintUIView {
public:
    static Ref<BlueprintUI> Build(UIManager& manager, Ref<SceneObject> screen);
};

} // namespace palomir
