// Lays out the emote picker.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class GesturePicker;
class SceneObject;

class GesturePickerView {
public:
    /// The picker under `root`, hidden.
    static Ref<GesturePicker> Build(Ref<SceneObject> root);
    /// Makes `button` show or hide the picker.
    static void AttachToggle(Ref<SceneObject> button);
};

} // namespace palomir
