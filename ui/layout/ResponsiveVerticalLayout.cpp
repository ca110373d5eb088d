/*
 * Derives the cell height from the column's width, stacks the children downwards and then fits or
 * releases the group's height.
 */
#include "ui/layout/ResponsiveVerticalLayout.h"

namespace palomir {

void ResponsiveVerticalLayout::CalculateLayoutInput(Axis axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    if (axis != Axis::Vertical) {
        return;
    }
    const std::vector<UiRect*> children = Children();
    if (children.empty() || cellRatio <= 0.0f) {
        // A ratio of zero or less counts as empty too. Without `autoFitHeight` the size is left
        // alone.
        if (autoFitHeight) {
            SetOwnSize(Axis::Vertical, EMPTY_HEIGHT);
        }
        return;
    }
    const Padding& padding = GetPadding();
    const float width = OwnRect().Size().x - padding.left - padding.right;
    // The ratio divides here: a width of 200 with a ratio of 2 gives a height of 100.
    const float cellHeight = width / cellRatio;
    hS = isRelative ? spacing * cellHeight : spacing;
    float lastY = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        lastY = (cellHeight + hS) * static_cast<float>(i) + padding.top;
        SetChildAlongAxis(*children[i], Axis::Vertical, lastY, cellHeight);
        SetChildAlongAxis(*children[i], Axis::Horizontal, padding.left, width);
    }
    if (autoFitHeight) {
        // Three such cells with gaps of 10 and no padding put `lastY` at 220 and the height at
        // 320.
        SetOwnSize(Axis::Vertical, cellHeight + lastY + padding.bottom);
    } else {
        ReleaseOwnSize(Axis::Vertical);
    }
}

} // namespace palomir
