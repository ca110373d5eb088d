// The layout of the fall rescue: its offer and its countdown.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class FallingSupport;
class SceneObject;

class FallingSupportView {
public:
    /// The rescue with its offer popup and countdown under `root`; both start hidden.
    static Ref<FallingSupport> Build(Ref<SceneObject> root);
};

} // namespace palomir
