/*
 * Applies the chosen fit to one axis of the element's own rectangle.
 */
#include "platform/ui/ContentFitter.h"

#include "platform/ui/Layout.h"

namespace palomir {

void ContentFitter::SetLayout(Axis axis)
{
    auto* rect = Owner().GetComponent<UiRect>();
    const Fit mode = FitOn(axis);
    if (!rect || mode == Fit::Unconstrained) {
        if (rect) {
            // Releases an axis that an earlier fit had driven, leaving its size as it stands.
            rect->SetDriven(axis, false);
        }
        return;
    }
    rect->SetSize(axis, mode == Fit::Min ? Layout::MinSize(*rect, axis)
                                         : Layout::PreferredSize(*rect, axis));
    rect->SetDriven(axis, true);
}

} // namespace palomir
