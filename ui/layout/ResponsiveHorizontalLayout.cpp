/*
 * Derives the cell width from the row's height, settles the gap, places the children from left to
 * right and then fits or releases the group's width.
 */
#include "ui/layout/ResponsiveHorizontalLayout.h"

#include <algorithm>

namespace palomir {

void ResponsiveHorizontalLayout::CalculateLayoutInput(Axis axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    if (axis != Axis::Vertical) {
        return;
    }
    const std::vector<UiRect*> children = Children();
    if (children.empty() || cellRatio <= 0.0f) {
        return;
    }
    const Padding& padding = GetPadding();
    const glm::vec2 own = OwnRect().Size();
    const float height = own.y - padding.top - padding.bottom;
    const float cellWidth = height / cellRatio;
    const auto n = static_cast<float>(children.size());
    if (adaptiveSpacing) {
        // There is one gap fewer than cells: 3 cells of 100 in 400 units without padding leave 100
        // for 2 gaps, so 50 each.
        const float spare = (own.x - (cellWidth * n + padding.left + padding.right)) / (n - 1.0f);
        // The result replaces the value set in `spacing`.
        spacing = std::clamp(spare, minSpacing, maxSpacing);
    }
    hS = isRelative ? cellWidth * spacing : spacing;
    // The trailing gap is added back, as the row ends with a cell.
    const float offset = isCenter ? (hS + (own.x - (cellWidth + hS) * n)) * 0.5f : 0.0f;
    float lastX = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        lastX = offset + (cellWidth + hS) * static_cast<float>(i) + padding.left;
        SetChildAlongAxis(*children[i], Axis::Horizontal, lastX, cellWidth);
        SetChildAlongAxis(*children[i], Axis::Vertical, padding.top, height);
    }
    if (autoFitWidth) {
        // `lastX` is the left edge of the last cell and already includes the left padding.
        SetOwnSize(Axis::Horizontal, cellWidth + lastX + padding.right);
    } else {
        ReleaseOwnSize(Axis::Horizontal);
    }
}

} // namespace palomir
