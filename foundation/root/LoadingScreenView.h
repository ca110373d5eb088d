// The picture of the first scene's loading screen.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class SceneObject;
class UiRect;

/// The game's name over the backdrop, and a bar that fills as the start-up goes on.
class LoadingScreenView {
public:
    /// Lays the screen out on a canvas of its own under `parent`.
    static LoadingScreenView Build(SceneObject& parent);
    /// Shows how far the start-up is, 0 to 1.
    void SetProgress(float share);
    /// Shows or hides the bar and its label.
    void SetBarVisible(bool visible);

private:
    Ref<UiRect> fill;
    Ref<SceneObject> rim;
    Ref<SceneObject> track;
    Ref<SceneObject> label;
};

} // namespace palomir
