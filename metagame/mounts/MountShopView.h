// Lays out the mount shop and its opener.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class MountPickerController;
class SceneObject;

class MountShopView {
public:
    /// The shop under `root`, hidden, registered with the popup registry.
    static Ref<MountPickerController> Build(Ref<SceneObject> root);
    /// Makes `button` open the shop on every mount.
    static void AttachOpener(Ref<SceneObject> button);
    /// Makes `button` open the shop on the ground mounts, as a world's HUD does.
    static void AttachGroundOpener(Ref<SceneObject> button);
};

} // namespace palomir
