// A row whose cells are as high as the row and as wide as a cell aspect ratio makes them.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace palomir {

/// Children side by side, each as high as the row and 1 / `cellRatio` as wide. With
/// `adaptiveSpacing` the gaps share the spare width, kept within `minSpacing` and
/// `maxSpacing`; with `isRelative` the spacing is a share of the cell width. `isCenter`
/// centres the row; `autoFitWidth` sizes the group to its cells. All the work is done in the
/// vertical input pass.
class ResponsiveHorizontalLayout : public LayoutGroup {
public:
    float cellRatio = 1.0f;
    float spacing = 0.0f;
    bool isRelative = false;
    bool autoFitWidth = false;
    bool adaptiveSpacing = false;
    float maxSpacing = 100.0f;
    float minSpacing = 0.0f;
    bool isCenter = false;

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis) override {}

    /// The spacing used at the last pass.
    float hS = 0.0f;
};

} // namespace palomir
