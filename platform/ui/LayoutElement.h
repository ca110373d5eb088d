// What an element tells layout about the size it wants.
#pragma once

#include "platform/ui/UiRect.h"

namespace palomir {

/// A component that reports sizes to layout: the least it can take, what it would like and how
/// eagerly it grows into spare room (a weight; 0 takes none). A negative value says nothing,
/// and the element's other reporters decide; of those that speak, the highest priority wins.
/// Layout asks first, on each axis, for `CalculateLayoutInput`, children before parents.
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    virtual void CalculateLayoutInput(Axis axis) {}
    virtual float MinSize(Axis axis) const { return -1.0f; }
    virtual float PreferredSize(Axis axis) const { return -1.0f; }
    virtual float FlexibleSize(Axis axis) const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sets rectangles: its own (a fitter) or its children's (a group). Layout
/// calls `SetLayout` on each axis, parents before children, after the sizes of that axis have
/// been calculated.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
    /// Controllers of their own rectangle run before those of the children on the same object.
    virtual bool ControlsSelf() const { return false; }
};

} // namespace palomir
