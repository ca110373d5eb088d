/*
 * Works in two steps per axis: CalculateLayoutInput adds up what the children ask for, and
 * SetLayout divides the group's actual size using those totals. Both go through SizesOf, so
 * measuring and placing agree on what a child wants. The horizontal measuring pass has to come
 * first, because the base class collects the children there.
 */
#include "platform/ui/LinearLayout.h"

#include "platform/ui/Layout.h"

#include <algorithm>

namespace palomir {

LinearLayout::ChildSizes LinearLayout::SizesOf(const UiRect& child, Axis axis) const
{
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // with no flexible weight, so it takes no part in growing even with ForceExpand on.
    if (!ControlsChildSize(axis)) {
        const float size = child.Size()[static_cast<int>(axis)];
        return {size, size, 0.0f};
    }
    float flexible = Layout::FlexibleSize(child, axis);
    if (ForceExpand(axis)) {
        flexible = std::max(flexible, 1.0f);
    }
    return {Layout::MinSize(child, axis), Layout::PreferredSize(child, axis), flexible};
}

void LinearLayout::CalculateLayoutInput(Axis axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    const float padding = GetPadding().Along(axis);
    const bool across = axis != mainAxis;
    float min = padding;
    float preferred = padding;
    float flexible = 0.0f;
    const std::vector<UiRect*> children = Children();
    for (const UiRect* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (across) {
            min = std::max(min, sizes.min + padding);
            preferred = std::max(preferred, sizes.preferred + padding);
            flexible = std::max(flexible, sizes.flexible);
        } else {
            min += sizes.min + spacing;
            preferred += sizes.preferred + spacing;
            flexible += sizes.flexible;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps: three children of 20
    // with spacing 10 add up to 90, but need 80.
    if (!across && !children.empty()) {
        min -= spacing;
        preferred -= spacing;
    }
    SetLayoutInput(axis, min, std::max(min, preferred), flexible);
}

void LinearLayout::SetLayout(Axis axis)
{
    const float size = OwnRect().Size()[static_cast<int>(axis)];
    const std::vector<UiRect*> children = Children();
    if (axis != mainAxis) {
        const float inner = size - GetPadding().Along(axis);
        for (UiRect* child : children) {
            const ChildSizes sizes = SizesOf(*child, axis);
            // With flexible weight a child can fill the inner length, otherwise it stops at its
            // preferred size. Its minimum holds even where that overflows the group.
            const float wanted =
                std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = StartOffset(axis, wanted);
            if (ControlsChildSize(axis)) {
                SetChildAlongAxis(*child, axis, start, wanted);
            } else {
                const float own = child->Size()[static_cast<int>(axis)];
                SetChildAlongAxis(*child, axis, start + (wanted - own) * AlignmentFromStart(axis));
            }
        }
        return;
    }
    const float min = MinSize(axis);
    const float preferred = PreferredSize(axis);
    const float flexible = FlexibleSize(axis);
    float position = GetPadding().Start(axis);
    float perFlexible = 0.0f;
    const float surplus = size - preferred;
    if (surplus > 0.0f) {
        if (flexible == 0.0f) {
            // No child takes the surplus, so they shift as one block. StartOffset expects a length
            // without padding.
            position = StartOffset(axis, preferred - GetPadding().Along(axis));
        } else {
            perFlexible = surplus / flexible;
        }
    }
    const float toPreferred =
        preferred != min ? std::clamp((size - min) / (preferred - min), 0.0f, 1.0f) : 0.0f;
    for (UiRect* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        // Minimums 20 and 40 with preferred sizes 60 and 80 in a group of 100 give toPreferred
        // 0.5, so 40 and 60. In a group of 200 with weights 1 and 2, the surplus of 60 makes 80
        // and 120.
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * toPreferred + sizes.flexible * perFlexible;
        if (ControlsChildSize(axis)) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = child->Size()[static_cast<int>(axis)];
            SetChildAlongAxis(*child, axis,
                              position + (childSize - own) * AlignmentFromStart(axis));
        }
        position += childSize + spacing;
    }
}

} // namespace palomir
