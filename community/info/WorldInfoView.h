// The world info panel's screen.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class SceneObject;
class WorldInfoShow;

/// Lays the world info panel out from the theme's pieces and wires it to its behaviour.
class WorldInfoView {
public:
    /// Builds the panel as a hidden popup under `canvas`.
    static Ref<WorldInfoShow> Build(Ref<SceneObject> canvas);
};

} // namespace palomir
