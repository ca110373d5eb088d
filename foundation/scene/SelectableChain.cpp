/*
 * Listens to the UI's selection changes while enabled and passes on just the gain or loss of its
 * own object's selection.
 */
#include "foundation/scene/SelectableChain.h"

#include "platform/Ui.h"

namespace palomir {

void SelectableChain::OnEnable()
{
    subscription = UiEvents::OnSelectionChanged().Subscribe(*this, [this] { SelectionChanged(); });
}

void SelectableChain::OnDisable()
{
    UiEvents::OnSelectionChanged().Unsubscribe(subscription);
}

void SelectableChain::SelectionChanged()
{
    const bool now = UiEvents::Selected().Get() == &Owner();
    // Selection moving between two other objects leaves SelectableNext as it is.
    if (now == selected) {
        return;
    }
    selected = now;
    if (Selectable* next = SelectableNext.Get()) {
        next->SetInteractable(now);
    }
}

} // namespace palomir
