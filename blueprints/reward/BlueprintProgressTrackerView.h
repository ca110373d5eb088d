// The layout of the guided build's progress panel.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class BlueprintProgressTracker;
class SceneObject;

/// Builds the tracker at the HUD's upper left: the blueprint's name, a progress bar with its
/// count, and the buttons to finish it for coins or to abandon it.
class BlueprintProgressTrackerView {
public:
    static Ref<BlueprintProgressTracker> Build(Ref<SceneObject> hud);
};

} // namespace palomir
