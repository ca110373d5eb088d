/*
 * Keeps the scroll offset in the content's anchored position and works the normalised position out
 * from the layout boxes when asked. Dragging, the wheel and SetNormalizedPosition all end in
 * ScrollBy, which moves the content, clamps it and raises the event if the position changed.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace palomir {

// Falls back to the owner's own rectangle when no viewport is set or the reference no longer
// resolves.
UiRect* ScrollView::Viewport() const
{
    if (UiRect* v = viewport.Get()) {
        return v;
    }
    return Owner().GetComponent<UiRect>();
}

glm::vec2 ScrollView::Range() const
{
    const UiRect* c = content.Get();
    const UiRect* v = Viewport();
    if (!c || !v) {
        return glm::vec2(0.0f);
    }
    return glm::max(c->Size() - v->Size(), glm::vec2(0.0f));
}

// The content rests with its top-left corner at the viewport's top left. Its offset from
// there is x <= 0 (moved left) and y >= 0 (moved up), each within the range.
glm::vec2 ScrollView::NormalizedPosition() const
{
    const UiRect* c = content.Get();
    const UiRect* v = Viewport();
    if (!c || !v) {
        return {0.0f, 1.0f};
    }
    const Box cb = c->LayoutBox();
    const Box vb = v->LayoutBox();
    const glm::vec2 range = Range();
    // An axis without range reports its resting end, which also avoids dividing by zero. Content
    // 1000 high in a viewport of 400 has range 600; moved up by 150, its y is 1 - 150 / 600 =
    // 0.75.
    const float x = range.x > 0.0f ? (vb.min.x - cb.min.x) / range.x : 0.0f;
    const float y = range.y > 0.0f ? 1.0f - (cb.max.y - vb.max.y) / range.y : 1.0f;
    return glm::clamp(glm::vec2(x, y), glm::vec2(0.0f), glm::vec2(1.0f));
}

void ScrollView::SetNormalizedPosition(glm::vec2 position)
{
    const glm::vec2 now = NormalizedPosition();
    const glm::vec2 range = Range();
    ScrollBy({Scrolls(Axis::Horizontal) ? -(position.x - now.x) * range.x : 0.0f,
              Scrolls(Axis::Vertical) ? -(position.y - now.y) * range.y : 0.0f});
}

void ScrollView::ScrollBy(glm::vec2 units)
{
    UiRect* c = content.Get();
    if (!c) {
        return;
    }
    if (!Scrolls(Axis::Horizontal)) {
        units.x = 0.0f;
    }
    if (!Scrolls(Axis::Vertical)) {
        units.y = 0.0f;
    }
    const glm::vec2 before = NormalizedPosition();
    c->SetAnchoredPosition(c->AnchoredPosition() + units);
    Clamp();
    // Compared after clamping, so pushing against an edge raises nothing.
    if (NormalizedPosition() != before) {
        valueChanged.Raise(NormalizedPosition());
    }
}

void ScrollView::Clamp()
{
    UiRect* c = content.Get();
    const UiRect* v = Viewport();
    if (!c || !v) {
        return;
    }
    const Box cb = c->LayoutBox();
    const Box vb = v->LayoutBox();
    const glm::vec2 range = Range();
    // Offsets of the content's top-left corner from the viewport's.
    const float dx = cb.min.x - vb.min.x;
    const float dy = cb.max.y - vb.max.y;
    // Each fix is the distance back to the nearest allowed offset: with range 600, a dy of 650
    // gives -50.
    const float fixX = std::clamp(dx, -range.x, 0.0f) - dx;
    const float fixY = std::clamp(dy, 0.0f, range.y) - dy;
    if (fixX != 0.0f || fixY != 0.0f) {
        c->SetAnchoredPosition(c->AnchoredPosition() + glm::vec2(fixX, fixY));
    }
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    OnDrag(event);
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Pointer deltas are in screen pixels and the content moves in canvas units: at scale 2, 30
    // pixels are 15 units.
    ScrollBy(event.delta / scale);
}

void ScrollView::OnScroll(const PointerEvent& event)
{
    // Wheel up shows what is above: the content moves down.
    glm::vec2 step = event.scroll * wheelStep;
    // A view that scrolls just sideways also follows an ordinary vertical wheel.
    if (!Scrolls(Axis::Vertical) && Scrolls(Axis::Horizontal) && step.x == 0.0f) {
        step.x = step.y;
    }
    ScrollBy({step.x, -step.y});
}

void ScrollView::OnLateFrame()
{
    // Content or viewport may have changed size since the last scroll, leaving the offset out of
    // range.
    Clamp();
}

} // namespace palomir
