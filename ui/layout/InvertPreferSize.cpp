/*
 * Pushes this element's preferred size out to a target rectangle, one axis per call, and leaves
 * its own size alone.
 */
#include "ui/layout/InvertPreferSize.h"

#include "platform/ui/Layout.h"
#include "platform/ui/UiRect.h"

namespace palomir {

void InvertPreferSize::SetLayout(Axis axis)
{
    const auto* own = Owner().GetComponent<UiRect>();
    if (!own) {
        return;
    }
    const bool horizontal = axis == Axis::Horizontal;
    const ContentFitter::Fit fit = horizontal ? horizontalFitMode : verticalFitMode;
    UiRect* target = horizontal ? horizontalTarget.Get() : verticalTarget.Get();
    // An unconstrained axis or a missing target skips this axis only.
    if (fit == ContentFitter::Fit::Unconstrained || !target) {
        return;
    }
    const float offset = horizontal ? widthSizeOffset : heightSizeOffset;
    // A preferred width of 120 with an offset of 16 makes the target 136 wide.
    target->SetSize(axis, Layout::PreferredSize(*own, axis) + offset);
}

} // namespace palomir
