// Lays out the achievement panel and its opener.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class AchievementController;
class SceneObject;

class AchievementView {
public:
    /// The panel under `root`, hidden, registered with the popup registry.
    static Ref<AchievementController> Build(Ref<SceneObject> root);
    /// Makes `button` open the panel, with a red dot while a milestone waits to be claimed.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
