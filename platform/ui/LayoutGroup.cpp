/*
 * Holds what layout groups share: the list of children to arrange, the calculated totals and the
 * arithmetic that places a child. The list is gathered in the horizontal input step and reused by
 * the later steps of the same rebuild. Positions are distances from the left edge or, vertically,
 * down from the top.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutSize.h"

namespace palomir {

// Overrides need to call this first, or `Children` returns the list of an earlier pass.
void LayoutGroup::CalculateLayoutInput(Axis axis)
{
    if (axis == Axis::Horizontal) {
        CollectChildren();
    }
}

void LayoutGroup::CollectChildren()
{
    children.clear();
    const SceneObject& self = Owner();
    for (int i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) {
            continue;
        }
        auto* rect = child.GetComponent<UiRect>();
        const auto* size = child.GetComponent<LayoutSize>();
        // `IgnoreLayout` counts only while its `LayoutSize` is enabled; a child without a `UiRect`
        // is left out.
        if (rect && !(size && size->Enabled() && size->IgnoreLayout())) {
            children.emplace_back(rect);
        }
    }
}

// Children destroyed since they were collected drop out here, so the count can be smaller than at
// collection.
std::vector<UiRect*> LayoutGroup::Children() const
{
    std::vector<UiRect*> out;
    out.reserve(children.size());
    for (const Ref<UiRect>& ref : children) {
        if (UiRect* rect = ref.Get()) {
            out.push_back(rect);
        }
    }
    return out;
}

UiRect& LayoutGroup::OwnRect() const
{
    auto* rect = Owner().GetComponent<UiRect>();
    if (!rect) {
        throw std::logic_error("a layout group needs a UiRect on its object");
    }
    return *rect;
}

void LayoutGroup::SetLayoutInput(Axis axis, float min, float preferred, float flexible)
{
    const int i = static_cast<int>(axis);
    totalMin[i] = min;
    totalPreferred[i] = preferred;
    totalFlexible[i] = flexible;
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, Axis axis, float position, float size)
{
    const int i = static_cast<int>(axis);
    glm::vec2 anchorMin = child.AnchorMin();
    glm::vec2 anchorMax = child.AnchorMax();
    const float start = axis == Axis::Horizontal ? 0.0f : 1.0f;
    // Both anchors meet at the start edge, left or top, which makes the size delta below the
    // child's full size.
    anchorMin[i] = anchorMax[i] = start;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[i] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 position2 = child.AnchoredPosition();
    // Anchored positions refer to the pivot, and y points up, hence the negative sign. At position
    // 10 with a centred pivot, a width of 100 gives x = 60 and a height of 40 gives y = -30.
    position2[i] = axis == Axis::Horizontal ? position + size * child.Pivot().x
                                            : -position - size * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(position2);
    child.SetDriven(axis, true);
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, Axis axis, float position)
{
    SetChildAlongAxis(child, axis, position, child.Size()[static_cast<int>(axis)]);
}

void LayoutGroup::SetOwnSize(Axis axis, float size)
{
    UiRect& rect = OwnRect();
    rect.SetSize(axis, size);
    rect.SetDriven(axis, true);
}

void LayoutGroup::ReleaseOwnSize(Axis axis)
{
    OwnRect().SetDriven(axis, false);
}

// Vertical alignment is flipped because 1 means top there, while offsets are measured from the
// top.
float LayoutGroup::AlignmentFromStart(Axis axis) const
{
    return axis == Axis::Horizontal ? childAlignment.x : 1.0f - childAlignment.y;
}

float LayoutGroup::StartOffset(Axis axis, float contentSize) const
{
    const float available = OwnRect().Size()[static_cast<int>(axis)];
    // With 300 available, content of 200 and padding of 10 on each side, the surplus is 80, so
    // centred content starts at 10 + 40 = 50. Content that is too large makes the surplus
    // negative, and centring then spills over both edges equally.
    const float surplus = available - contentSize - padding.Along(axis);
    return padding.Start(axis) + surplus * AlignmentFromStart(axis);
}

} // namespace palomir
