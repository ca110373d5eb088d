// Hands this element's preferred size to other rectangles.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/ContentFitter.h"
#include "platform/ui/LayoutElement.h"

namespace palomir {

class UiRect;

/// Sizes `horizontalTarget` to this element's preferred width and `verticalTarget` to its
/// preferred height, each plus an offset, on the axes whose fit is not unconstrained (the
/// minimum fit uses the preferred size too). The targets keep their anchors.
class InvertPreferSize : public Component, public LayoutController {
public:
    Ref<UiRect> horizontalTarget;
    Ref<UiRect> verticalTarget;
    float widthSizeOffset = 0.0f;
    float heightSizeOffset = 0.0f;
    ContentFitter::Fit horizontalFitMode = ContentFitter::Fit::Unconstrained;
    ContentFitter::Fit verticalFitMode = ContentFitter::Fit::Unconstrained;

    void SetLayout(Axis axis) override;
};

} // namespace palomir
