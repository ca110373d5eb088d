// The gallery's screen, and the button on Home that opens it.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class ComunityWorldController;
class SceneObject;

/// Lays the gallery out from the theme's pieces and wires it to its behaviour.
class GalleryView {
public:
    /// Builds the gallery as a hidden popup under `canvas`; it becomes the run's gallery.
    static Ref<ComunityWorldController> Build(Ref<SceneObject> canvas);
    /// The button that opens the gallery where the player left it.
    static Ref<SceneObject> BuildOpener(Ref<SceneObject> parent);
    /// Shows the gallery, when one is built.
    static void Open();
};

} // namespace palomir
