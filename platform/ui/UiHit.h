// One element found under a screen point.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class Canvas;
class Graphic;
class SceneObject;

/// An element found by a UI ray cast.
struct UiHit {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
};

} // namespace palomir
