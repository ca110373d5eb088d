// The layout of the full-screen map.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class MiniMapController;
class SceneObject;

class MiniMapView {
public:
    /// The map under `root`, filling it; starts hidden.
    static Ref<MiniMapController> Build(Ref<SceneObject> root);
};

} // namespace palomir
