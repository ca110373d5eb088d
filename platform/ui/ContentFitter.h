// Sizes an element to what its content asks for.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/LayoutElement.h"

namespace palomir {

/// Sets its own element's size on each axis to the element's minimum or preferred size, as
/// reported by its other components (a layout group, a text), and marks that axis driven.
class ContentFitter : public Component, public LayoutController {
public:
    enum class Fit { Unconstrained, Min, Preferred };

    Fit FitOn(Axis axis) const { return fit[static_cast<int>(axis)]; }
    void SetFit(Axis axis, Fit f) { fit[static_cast<int>(axis)] = f; }

    void SetLayout(Axis axis) override;
    bool ControlsSelf() const override { return true; }

private:
    Fit fit[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

} // namespace palomir
