/*
 * Turns a step number into lit marks, a label and an event, which is raised even when the value is
 * unchanged.
 */
#include "ui/widgets/DumbSlider.h"

#include "platform/Ui.h"

#include <algorithm>

namespace palomir {

void DumbSlider::SetValue(int v)
{
    // With 4 marks, 7 becomes 4 and lights all, while -1 becomes 0 and lights none.
    value = std::clamp(v, 0, static_cast<int>(progress.size()));
    for (size_t i = 0; i < progress.size(); ++i) {
        if (SceneObject* mark = progress[i].Get()) {
            mark->SetActive(static_cast<int>(i) < value);
        }
    }
    if (UiText* text = label.Get(); text && static_cast<size_t>(value) < labels.size()) {
        text->SetText(labels[static_cast<size_t>(value)]);
    }
    onValueChange.Raise(value);
}

} // namespace palomir
