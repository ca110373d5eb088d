// A grid whose cells take their size from the container and a cell aspect ratio.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace palomir {

/// Cells of one size in `columns` columns: as wide as the width allows, `cellRatio` times as
/// high; or, with `dependHeight`, as high as `rows` rows allow and 1 / `cellRatio` as wide,
/// centred with `autoCenter`. Spacing is in units, or with `isRelative` a share of the width
/// per gap. With `autoFitHeight` the grid sizes itself to its cells. All the work is done in
/// the vertical input pass.
class ResponsiveGridLayout : public LayoutGroup {
public:
    float cellRatio = 1.0f;
    float hSpacing = 0.0f;
    float vSpacing = 0.0f;
    bool isRelative = false;
    bool autoFitHeight = true;
    int columns = 1;
    int rows = 1;
    bool dependHeight = false;
    bool autoCenter = false;

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis) override {}

    /// The spacings used at the last pass.
    float hS = 0.0f;
    float vS = 0.0f;
};

} // namespace palomir
