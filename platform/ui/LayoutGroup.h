// The base of components that arrange their children.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace palomir {

/// Space kept free inside a group's rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static Padding All(float p) { return {p, p, p, p}; }
    /// Both sides of an axis together.
    float Along(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
    /// The side that positions along the axis start from: the left, or the top.
    float Start(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
};

/// Arranges the active children of its element (those without `LayoutSize::IgnoreLayout`) and
/// reports the size they need. Positions along the vertical axis are measured down from the
/// top, as text reads. To write a new group: collect the children in `CalculateLayoutInput`
/// (the base does it on the horizontal pass), report with `SetLayoutInput`, and place them
/// with `SetChildAlongAxis`; a group that sizes itself says so with `SetOwnSize`.
class LayoutGroup : public Component, public LayoutElement, public LayoutController {
public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(Padding p) { padding = p; }
    /// Where children sit when they do not fill the group: {0, 1} top left, {0.5, 0.5} centre.
    glm::vec2 ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(glm::vec2 a) { childAlignment = a; }

    void CalculateLayoutInput(Axis axis) override;
    float MinSize(Axis axis) const override { return totalMin[static_cast<int>(axis)]; }
    float PreferredSize(Axis axis) const override { return totalPreferred[static_cast<int>(axis)]; }
    float FlexibleSize(Axis axis) const override { return totalFlexible[static_cast<int>(axis)]; }

protected:
    /// The children collected at the last horizontal pass, alive and in child order.
    std::vector<UiRect*> Children() const;
    void CollectChildren();
    UiRect& OwnRect() const;

    void SetLayoutInput(Axis axis, float min, float preferred, float flexible);
    /// Places a child `position` from the start (left or top) of this rectangle, `size` long.
    static void SetChildAlongAxis(UiRect& child, Axis axis, float position, float size);
    /// Places a child keeping its size.
    static void SetChildAlongAxis(UiRect& child, Axis axis, float position);
    /// Sets this group's own size along an axis and marks it driven.
    void SetOwnSize(Axis axis, float size);
    /// Stops driving this group's own size along an axis.
    void ReleaseOwnSize(Axis axis);
    /// Where content `contentSize` long (without padding) starts so that it is aligned.
    float StartOffset(Axis axis, float contentSize) const;
    /// The alignment as a fraction from the start side of the axis.
    float AlignmentFromStart(Axis axis) const;

private:
    Padding padding;
    glm::vec2 childAlignment{0.0f, 1.0f};
    std::vector<Ref<UiRect>> children;
    float totalMin[2] = {0.0f, 0.0f};
    float totalPreferred[2] = {0.0f, 0.0f};
    float totalFlexible[2] = {0.0f, 0.0f};
};

} // namespace palomir
