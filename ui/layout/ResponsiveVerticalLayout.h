// A column whose cells are as wide as the column and as high as a cell aspect ratio makes them.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace palomir {

/// Children one under another, each as wide as the column and 1 / `cellRatio` as high (so
/// here the cell's width is `cellRatio` times its height). With `isRelative` the spacing is a
/// share of the cell height; `autoFitHeight` sizes the group to its cells. All the work is done
/// in the vertical input pass.
class ResponsiveVerticalLayout : public LayoutGroup {
public:
    /// The height an empty group takes when it sizes itself.
    static constexpr float EMPTY_HEIGHT = 1.0f;

    float cellRatio = 1.0f;
    float spacing = 0.0f;
    bool isRelative = false;
    bool autoFitHeight = false;

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis) override {}

    /// The spacing used at the last pass.
    float hS = 0.0f;
};

} // namespace palomir
