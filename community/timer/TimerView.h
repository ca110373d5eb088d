// The HUD's run timer with its reset popup, and the checkpoint flag.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class CheckpointFlag;
class SceneObject;
class TimerVisualize;

/// Lays the run timer out from the theme's pieces and wires it to its behaviour.
class TimerView {
public:
    /// The timer chip and its reset button at the HUD's left edge, and the reset popup.
    static Ref<TimerVisualize> Build(Ref<SceneObject> hud);
    /// The flag over the current checkpoint, in the world.
    static Ref<CheckpointFlag> BuildFlag();
};

} // namespace palomir
