// Lays out the refill popup.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class RefillPopup;
class SceneObject;

class RefillPopupView {
public:
    /// The popup under `root`, hidden, listening for empty items.
    static Ref<RefillPopup> Build(Ref<SceneObject> root);
};

} // namespace palomir
