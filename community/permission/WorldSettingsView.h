// The screens of the owner's world settings: access, key and rule.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class SceneObject;

/// Lays out the access panel with its choice and key popups, and the rule panel, from the
/// theme's pieces, and wires them to their behaviours. All start hidden.
class WorldSettingsView {
public:
    static void Build(Ref<SceneObject> canvas);
};

} // namespace palomir
