/*
 * Computes one cell size from the group's own rectangle, places the children row by row, then fits
 * or releases the group's own size. The size it fits is the one the cells were not derived from:
 * the height when cells follow the width, the width when they follow the height. That keeps the
 * result from feeding back into its own input.
 */
#include "ui/layout/ResponsiveGridLayout.h"

namespace palomir {

void ResponsiveGridLayout::CalculateLayoutInput(Axis axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    if (axis != Axis::Vertical) {
        return;
    }
    const std::vector<UiRect*> children = Children();
    // Nothing is placed and the group's own size stays as it was.
    if (columns == 0 || children.empty() || cellRatio <= 0.0f) {
        return;
    }
    const Padding& padding = GetPadding();
    const glm::vec2 own = OwnRect().Size();
    const float width = own.x - padding.left - padding.right;
    if (isRelative) {
        hS = hSpacing * width / static_cast<float>(columns - 1);
        vS = vSpacing * width / static_cast<float>(columns - 1);
    } else {
        hS = hSpacing;
        vS = vSpacing;
    }
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    float offset = 0.0f;
    if (dependHeight) {
        const float height = own.y - padding.top - padding.bottom;
        // A height of 320 with 3 rows and gaps of 10 gives (320 - 20) / 3 = 100; a ratio of 2 then
        // makes the cell 50 wide.
        cellHeight = (height - vS * static_cast<float>(rows - 1)) / static_cast<float>(rows);
        cellWidth = cellHeight / cellRatio;
        if (autoCenter) {
            // The product counts one gap too many, so `hS` is added back: 4 cells of 50 with gaps
            // of 10 in a width of 300 give (10 + 300 - 240) / 2 = 35.
            offset = (hS + (width - (cellWidth + hS) * static_cast<float>(columns))) * 0.5f;
        }
    } else {
        cellWidth = (width - hS * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        cellHeight = cellRatio * cellWidth;
    }
    float lastY = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        // Whole rows and columns: the row is the integer quotient.
        const int columnIndex = static_cast<int>(i) % columns;
        const int rowIndex = static_cast<int>(i) / columns;
        const auto column = static_cast<float>(columnIndex);
        const auto row = static_cast<float>(rowIndex);
        const float x = offset + (cellWidth + hS) * column + padding.left;
        lastY = (cellHeight + vS) * row + padding.top;
        SetChildAlongAxis(*children[i], Axis::Horizontal, x, cellWidth);
        SetChildAlongAxis(*children[i], Axis::Vertical, lastY, cellHeight);
    }
    if (!autoFitHeight) {
        ReleaseOwnSize(Axis::Horizontal);
        ReleaseOwnSize(Axis::Vertical);
        return;
    }
    if (dependHeight) {
        SetOwnSize(Axis::Horizontal, (cellWidth + hS) * static_cast<float>(columns) - hS +
                                         padding.left + padding.right);
    } else {
        // `lastY` is the top of the last row and already holds the top padding.
        SetOwnSize(Axis::Vertical, cellHeight + lastY + padding.bottom);
    }
}

} // namespace palomir
