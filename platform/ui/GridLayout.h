// Children in cells of one size.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace palomir {

/// Places children in rows of equal cells, left to right and top to bottom. The number of
/// columns is fixed, follows from a fixed number of rows, or (flexible) is as many as fit.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumns, FixedRows };

    glm::vec2 CellSize() const { return cellSize; }
    void SetCellSize(glm::vec2 size) { cellSize = size; }
    glm::vec2 Spacing() const { return spacing; }
    void SetSpacing(glm::vec2 s) { spacing = s; }
    void SetConstraint(Constraint c, int count = 1)
    {
        constraint = c;
        constraintCount = count < 1 ? 1 : count;
    }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

    /// Columns in use at the current width, for `n` children.
    int ColumnsFor(int n) const;

private:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
};

} // namespace palomir
