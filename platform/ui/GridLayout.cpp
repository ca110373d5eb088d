/*
 * Reports a grid's wanted width and height to layout, then places the collected children into
 * equal cells row by row. Both steps take their column count from `ColumnsFor`, so the reported
 * height and the placed rows agree. In the flexible case that count comes from the rectangle's
 * current width, so the horizontal pass must have set the width before the vertical inputs are
 * calculated.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace palomir {
namespace {

// Rounds up, so a partly filled row counts: 7 children over 3 columns give (7 + 2) / 3 = 3. `d`
// must be at least 1, which `SetConstraint` ensures for `constraintCount`.
int DivideUp(int n, int d)
{
    return (n + d - 1) / d;
}

} // namespace

int GridLayout::ColumnsFor(int n) const
{
    switch (constraint) {
    case Constraint::FixedColumns:
        return constraintCount;
    case Constraint::FixedRows:
        return std::max(1, DivideUp(n, constraintCount));
    case Constraint::Flexible:
        break;
    }
    const float inner = OwnRect().Size().x - GetPadding().Along(Axis::Horizontal);
    // A small allowance so that cells that fit exactly are not lost to rounding.
    constexpr float FIT_ALLOWANCE = 0.001f;
    // A row of c cells has only c - 1 gaps, so one spacing is added before dividing. With an inner
    // width of 320, cells of 100 and spacing 10, 330 / 110 gives 3 columns.
    const int fit = static_cast<int>(
        std::floor((inner + spacing.x + FIT_ALLOWANCE) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

void GridLayout::CalculateLayoutInput(Axis axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    const int n = static_cast<int>(Children().size());
    const Padding& padding = GetPadding();
    if (axis == Axis::Horizontal) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint == Constraint::FixedColumns) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRows) {
            minColumns = preferredColumns = std::max(1, DivideUp(n, constraintCount));
        } else {
            // Prefers a roughly square grid: 7 children ask for ceil(2.65) = 3 columns.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
        }
        const auto width = [&](int columns) {
            return padding.Along(axis) + (cellSize.x + spacing.x) * columns - spacing.x;
        };
        SetLayoutInput(axis, width(minColumns), width(preferredColumns), -1.0f);
        return;
    }
    const int rows = n == 0 ? 0 : DivideUp(n, ColumnsFor(n));
    const float height =
        padding.Along(axis) + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0.0f);
    SetLayoutInput(axis, height, height, -1.0f);
}

void GridLayout::SetLayout(Axis axis)
{
    const std::vector<UiRect*> children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    // Capped at the child count so that alignment centres the cells in use, not empty columns: 2
    // children with room for 5 are laid out as 2 columns.
    const int columns = std::min(ColumnsFor(n), n);
    const int rows = DivideUp(n, columns);
    const int i = static_cast<int>(axis);
    const int count = axis == Axis::Horizontal ? columns : rows;
    const float content = (cellSize[i] + spacing[i]) * count - spacing[i];
    const float start = StartOffset(axis, content);
    for (int k = 0; k < n; ++k) {
        // With 3 columns, child 4 lands in column 1 (4 % 3) and row 1 (4 / 3), counting from 0.
        const int cell = axis == Axis::Horizontal ? k % columns : k / columns;
        SetChildAlongAxis(*children[k], axis, start + (cellSize[i] + spacing[i]) * cell,
                          cellSize[i]);
    }
}

} // namespace palomir
