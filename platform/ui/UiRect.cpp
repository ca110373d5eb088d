/*
 * Works out where an element lies by passing through a chain of spaces: LocalBox is relative to
 * the parent, LayoutBox adds the parents' corners, CanvasBox applies transform offsets and scales,
 * and ScreenBox converts to pixels. These results are computed anew on each call by climbing the
 * ancestors, so a changed anchor or size shows at once. PlaceIn does the same sums one level at a
 * time for walks from the top, and has to stay in step with LayoutBox and LayoutToCanvas.
 */
#include "platform/ui/UiRect.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <limits>

namespace palomir {

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    anchorMin = min;
    anchorMax = max;
}

void UiRect::SetAnchorPoint(glm::vec2 point)
{
    anchorMin = anchorMax = pivot = point;
}

// With inset 10 in a parent 200 wide the offsets are 10 and -10, the size delta is -20 and the
// width 180. SetOffsets allows for the pivot, so any pivot gives the same rectangle.
void UiRect::Stretch(float inset)
{
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    SetOffsets(glm::vec2(inset), glm::vec2(-inset));
}

// The distance between the anchors cancels out of this difference, so no parent size is needed.
glm::vec2 UiRect::OffsetMin() const
{
    return anchoredPosition - sizeDelta * pivot;
}

glm::vec2 UiRect::OffsetMax() const
{
    return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void UiRect::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax)
{
    // The size delta has to be set first, because the position is derived from it.
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

glm::vec2 UiRect::Size() const
{
    return LocalBox().Size();
}

void UiRect::SetSize(glm::vec2 size)
{
    SetSize(Axis::Horizontal, size.x);
    SetSize(Axis::Vertical, size.y);
}

void UiRect::SetSize(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    const UiRect* parent = ParentRect();
    const glm::vec2 parentSize =
        parent ? parent->Size() : (GetCanvas() ? GetCanvas()->Size() : glm::vec2(0.0f));
    // Solves size = anchor span + size delta for the delta: anchors 0..1 in a parent of 300 need
    // -50 for a size of 250. The pivot point does not move, so the rectangle grows or shrinks
    // around it.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

Box UiRect::LocalBox() const
{
    glm::vec2 parentSize(0.0f);
    if (const UiRect* parent = ParentRect()) {
        parentSize = parent->Size();
    } else if (const Canvas* canvas = GetCanvas(); canvas && &canvas->Owner() != &Owner()) {
        parentSize = canvas->Size();
    } else if (const Canvas* own = Owner().GetComponent<Canvas>()) {
        // A canvas's own element takes its size from the canvas; its anchors and size delta play
        // no part.
        return Box{glm::vec2(0.0f), own->Size()};
    }
    return LocalBoxIn(parentSize);
}

// For example, on one axis with parent 400, anchors 0.25..0.75, delta -20, pivot 0.5 and position
// 5: the anchors lie at 100 and 300, the size is 180, the pivot is at 205 and the box runs from
// 115 to 295.
Box UiRect::LocalBoxIn(glm::vec2 parentSize) const
{
    const glm::vec2 anchorLow = anchorMin * parentSize;
    const glm::vec2 anchorHigh = anchorMax * parentSize;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return Box{min, min + size};
}

Box UiRect::LayoutBox() const
{
    Box box = LocalBox();
    if (const UiRect* parent = ParentRect()) {
        const glm::vec2 origin = parent->LayoutBox().min;
        box.min += origin;
        box.max += origin;
    }
    return box;
}

glm::vec2 UiRect::LayoutToCanvas(glm::vec2 p) const
{
    if (Owner().GetComponent<Canvas>()) {
        return p; // the canvas's own transform places the canvas, not its content
    }
    const Box layout = LayoutBox();
    const glm::vec2 pivotAt = layout.min + layout.Size() * pivot;
    const Transform& t = Owner().GetTransform();
    const glm::vec2 scale(t.LocalScale());
    const glm::vec2 offset(t.LocalPosition());
    // The element's own step comes before its ancestors'. With the pivot at 100, offset 10 and
    // scale 2, point 110 goes to 130.
    glm::vec2 q = pivotAt + offset + (p - pivotAt) * scale;
    if (const UiRect* parent = ParentRect()) {
        q = parent->LayoutToCanvas(q);
    }
    return q;
}

Box UiRect::CanvasBox() const
{
    const Box layout = LayoutBox();
    const glm::vec2 a = LayoutToCanvas(layout.min);
    const glm::vec2 b = LayoutToCanvas(layout.max);
    // A negative scale swaps the corners, so they are sorted again.
    return Box{glm::min(a, b), glm::max(a, b)};
}

UiPlacement UiRect::PlaceIn(const UiPlacement& parent) const
{
    const Box local = LocalBoxIn(parent.layout.Size());
    UiPlacement placed;
    placed.layout = Box{local.min + parent.layout.min, local.max + parent.layout.min};
    const Transform& t = Owner().GetTransform();
    const glm::vec2 scale(t.LocalScale());
    const glm::vec2 pivotAt = placed.layout.min + placed.layout.Size() * pivot;
    // This element's own step, p -> pivot + offset + (p - pivot) * scale, then the parent's.
    const glm::vec2 ownOffset = pivotAt + glm::vec2(t.LocalPosition()) - pivotAt * scale;
    placed.scale = parent.scale * scale;
    // Folds both steps into one scale and offset. In the example of LayoutToCanvas the own offset
    // is 100 + 10 - 200 = -90, and 110 * 2 - 90 is again 130.
    placed.offset = parent.scale * ownOffset + parent.offset;
    return placed;
}

UiPlacement UiRect::PlaceAsRoot() const
{
    UiPlacement placed;
    placed.layout = LayoutBox();
    return placed;
}

Box UiRect::ScreenBox() const
{
    const Box box = CanvasBox();
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->Space() == CanvasSpace::World) {
        const Camera* camera = Camera::Main();
        if (!camera) {
            return Box{};
        }
        const glm::mat4 toWorld = canvas->CanvasToWorld();
        // Starts inside out so that the first corner replaces both limits. All four corners are
        // needed, since a tilted canvas can have its extremes at any of them.
        Box screen{glm::vec2(std::numeric_limits<float>::max()),
                   glm::vec2(std::numeric_limits<float>::lowest())};
        for (const glm::vec2 corner :
             {box.min, box.max, glm::vec2(box.min.x, box.max.y), glm::vec2(box.max.x, box.min.y)}) {
            const glm::vec2 p(camera->WorldToScreenPoint(toWorld * glm::vec4(corner, 0, 1)));
            screen.min = glm::min(screen.min, p);
            screen.max = glm::max(screen.max, p);
        }
        return screen;
    }
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return Box{box.min * scale, box.max * scale};
}

UiRect* UiRect::ParentRect() const
{
    if (Owner().GetComponent<Canvas>()) {
        return nullptr;
    }
    for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        // The rectangle is tested before the canvas, so a canvas's own rectangle still serves as
        // parent to its content. Objects without a rectangle are passed over.
        if (auto* rect = o->GetComponent<UiRect>()) {
            return rect;
        }
        if (o->GetComponent<Canvas>()) {
            return nullptr;
        }
    }
    return nullptr;
}

Canvas* UiRect::GetCanvas() const
{
    return Owner().GetComponentInParent<Canvas>();
}

} // namespace palomir
