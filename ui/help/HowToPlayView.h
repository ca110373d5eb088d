// The layout of the help pages.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class HowToPlay;
class SceneObject;

class HowToPlayView {
public:
    /// The help popup under `root`, set up and hidden.
    static Ref<HowToPlay> Build(Ref<SceneObject> root);
};

} // namespace palomir
