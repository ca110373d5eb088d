// The Home scene's screen: the world cards, the chosen world and the creation form.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class SceneObject;
class WorldManagerScene;

/// Lays Home out from the theme's pieces and wires it to its behaviour.
class HomeView {
public:
    /// Builds the whole Home screen on a canvas of its own; returns the canvas.
    static Ref<SceneObject> Build();
    /// Home's sky and hills alone, on a canvas of their own: what shows between two worlds.
    static Ref<SceneObject> BuildBackdrop();
};

} // namespace palomir
