// The layout of the gems screen.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class PurchaseScene;
class SceneObject;

/// Lays out the gems screen under a canvas, hidden until it is opened. It registers with the
/// persistent popups under `POPUP_NAME`, so that any screen opens it by name.
class PurchaseView {
public:
    static constexpr const char* POPUP_NAME = "PurchasePopup";

    static Ref<PurchaseScene> Build(Ref<SceneObject> canvas);
    /// Shows the screen built by `Build`.
    static void Open(const Ref<PurchaseScene>& screen);
};

} // namespace palomir
