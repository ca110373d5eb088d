// The game's root object for a test that builds its screens by itself.
#pragma once

#include "foundation/root/GlobalData.h"
#include "platform/Scene.h"

#include <functional>

namespace palomir {

/// Creates the root object with its start-up held at the first step, so that it never changes
/// the scene. `fill` gives it what the test needs (catalogues, products, services) as it is
/// made, before it wakes.
Ref<SceneObject> CreateHeldRoot(const std::function<void(GlobalData&)>& fill = {});

} // namespace palomir
