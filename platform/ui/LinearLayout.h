// Children in a row or a column.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace palomir {

/// Places its children one after another along one axis, `Spacing` apart. Where it controls
/// its children's size on an axis, each child gets its minimum, grows toward its preferred
/// size as room allows, and shares what room is left by its flexible weight (at least 1 with
/// `ForceExpand`). Where it does not, children keep their size and are only placed.
class LinearLayout : public LayoutGroup {
public:
    explicit LinearLayout(Axis mainAxis) : mainAxis(mainAxis) {}

    Axis MainAxis() const { return mainAxis; }
    float Spacing() const { return spacing; }
    void SetSpacing(float s) { spacing = s; }
    bool ControlsChildSize(Axis axis) const { return controlChildSize[static_cast<int>(axis)]; }
    void SetControlsChildSize(Axis axis, bool on) { controlChildSize[static_cast<int>(axis)] = on; }
    bool ForceExpand(Axis axis) const { return forceExpand[static_cast<int>(axis)]; }
    void SetForceExpand(Axis axis, bool on) { forceExpand[static_cast<int>(axis)] = on; }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes SizesOf(const UiRect& child, Axis axis) const;

    Axis mainAxis;
    float spacing = 0.0f;
    bool controlChildSize[2] = {true, true};
    bool forceExpand[2] = {false, false};
};

} // namespace palomir
