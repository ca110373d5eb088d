// A stepped bar of a few marks with a label for each step.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace palomir {

class UiText;

/// Shows `value` of the `progress` marks lit and `labels[value]` beside them (so `labels` holds
/// one more entry than there are marks).
class DumbSlider : public Component {
public:
    /// Clamps to 0 .. the number of marks, then shows and announces it.
    void SetValue(int v);
    void Change(int delta) { SetValue(value + delta); }

    int value = 0;
    std::vector<std::string> labels;
    std::vector<Ref<SceneObject>> progress;
    Ref<UiText> label;
    Event<int> onValueChange;
};

} // namespace palomir
