// The role button of the world's HUD and the role popup it opens.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class PermissionViewBtn;
class SceneObject;

/// Lays out the visitor's role button and its popup from the theme's pieces.
class PermissionView {
public:
    /// The role button at the top left of `hud`, shown to visitors only, and its popup under
    /// `popups`.
    static Ref<PermissionViewBtn> Build(Ref<SceneObject> hud, Ref<SceneObject> popups);
};

} // namespace palomir
