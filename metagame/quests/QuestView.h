// Lays out the quest panel and its opener.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class Button;
class QuestController;
class SceneObject;

/// Builds the quest panel from the theme's pieces.
class QuestView {
public:
    /// The panel under `root`, hidden, registered with the popup registry.
    static Ref<QuestController> Build(Ref<SceneObject> root);
    /// Makes `button` open the panel and show a red dot while a quest waits to be claimed.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
