// The layout of the change log.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class ChangeLogLoader;
class SceneObject;

class ChangeLogView {
public:
    /// The change log popup under `root`, registered by name and hidden.
    static Ref<ChangeLogLoader> Build(Ref<SceneObject> root);
};

} // namespace palomir
