// The layout of the gems screen.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class PurchaseScene;
class SceneObject;

/// Lays out the gems screen under a canvas, hidden until it is opened.
class PurchaseView {
public:
    static Ref<PurchaseScene> Build(Ref<SceneObject> canvas);
    /// Shows the screen built by `Build`.
    static void Open(const Ref<PurchaseScene>& screen);
};

} // namespace palomir
