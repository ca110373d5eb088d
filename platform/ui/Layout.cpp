/*
 * Lays out a tree one axis at a time: a bottom-up walk lets elements calculate their sizes, then a
 * top-down walk lets controllers set rectangles. Inactive objects are skipped with their whole
 * subtree, as are disabled components. The size queries combine what the components of one object
 * report, and controllers can use them while placing children.
 */
#include "platform/ui/Layout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

namespace palomir {
namespace {

// Children go first because a parent's size may be built from theirs.
void CalculateInputs(SceneObject& object, Axis axis)
{
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            CalculateInputs(child, axis);
        }
    }
    object.VisitComponents([axis](Component& c) {
        if (auto* element = dynamic_cast<LayoutElement*>(&c); element && c.Enabled()) {
            element->CalculateLayoutInput(axis);
        }
    });
}

void SetLayouts(SceneObject& object, Axis axis)
{
    // Two rounds, so that an object's own size is settled before a group on the same object
    // divides that space among its children.
    for (const bool self : {true, false}) {
        object.VisitComponents([axis, self](Component& c) {
            auto* controller = dynamic_cast<LayoutController*>(&c);
            if (controller && c.Enabled() && controller->ControlsSelf() == self) {
                controller->SetLayout(axis);
            }
        });
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            SetLayouts(child, axis);
        }
    }
}

// Of the non-negative reports, the highest priority wins, and equal priorities take the larger
// value. Reports of 40 at priority 0 and 30 at priority 1 give 30; adding 50 at priority 1 gives
// 50. With no report the result is -1, which the callers raise to their own floor.
template<class Read>
float Reported(const UiRect& rect, Axis axis, Read read)
{
    float value = -1.0f;
    int priority = std::numeric_limits<int>::min();
    rect.Owner().VisitComponents([&](const Component& c) {
        const auto* element = dynamic_cast<const LayoutElement*>(&c);
        if (!element || !c.Enabled()) {
            return;
        }
        const float v = read(*element);
        // Tested before the priority, so a high-priority component with nothing to say does not
        // silence the others.
        if (v < 0.0f) {
            return;
        }
        if (element->LayoutPriority() > priority) {
            priority = element->LayoutPriority();
            value = v;
        } else if (element->LayoutPriority() == priority) {
            value = std::max(value, v);
        }
    });
    return value;
}

} // namespace

void Layout::Rebuild(UiRect& root)
{
    // The horizontal axis is finished, rectangles included, before vertical inputs begin, so a
    // height may depend on the final width, as a flexible grid's does.
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        CalculateInputs(root.Owner(), axis);
        SetLayouts(root.Owner(), axis);
    }
}

void Layout::RebuildAll()
{
    for (Canvas* canvas : Canvas::Active()) {
        if (auto* rect = canvas->Owner().GetComponent<UiRect>()) {
            Rebuild(*rect);
        }
    }
}

float Layout::MinSize(const UiRect& rect, Axis axis)
{
    return std::max(
        0.0f, Reported(rect, axis, [axis](const LayoutElement& e) { return e.MinSize(axis); }));
}

float Layout::PreferredSize(const UiRect& rect, Axis axis)
{
    const float preferred =
        Reported(rect, axis, [axis](const LayoutElement& e) { return e.PreferredSize(axis); });
    // A minimum of 80 with a preferred size of 50 yields 80.
    return std::max(MinSize(rect, axis), preferred);
}

float Layout::FlexibleSize(const UiRect& rect, Axis axis)
{
    return std::max(0.0f, Reported(rect, axis, [axis](const LayoutElement& e) {
                        return e.FlexibleSize(axis);
                    }));
}

} // namespace palomir
