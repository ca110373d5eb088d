/*
 * Keeps a number inside a range, shows it through a stretched fill and a placed handle, and turns
 * the pointer's x position into a new value. Code and pointer input both end in SetValue, which
 * clamps, ignores an unchanged value, moves the visuals and then raises the event. A new range or
 * whole-number rule sends the current value down the same path.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace palomir {

float Slider::Clamped(float v) const
{
    v = std::clamp(v, min, max);
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetValue(float v, bool notify)
{
    const float next = Clamped(v);
    if (next == value) {
        return;
    }
    value = next;
    UpdateVisuals();
    if (notify) {
        valueChanged.Raise(value);
    }
}

void Slider::SetRange(float low, float high)
{
    min = low;
    // std::clamp needs min <= max, so a low above high makes both ends equal to low.
    max = std::max(low, high);
    // This can move the value and raise the event: 5 in 0..10 becomes 4 under 0..4.
    SetValue(value);
}

void Slider::SetWholeNumbers(bool on)
{
    wholeNumbers = on;
    SetValue(value);
}

float Slider::NormalizedValue() const
{
    return max > min ? (value - min) / (max - min) : 0.0f;
}

void Slider::SetNormalizedValue(float t, bool notify)
{
    SetValue(min + (max - min) * t, notify);
}

void Slider::FollowPointer(glm::vec2 screenPosition)
{
    const auto* rect = Owner().GetComponent<UiRect>();
    if (!rect || !IsInteractable()) {
        return;
    }
    const Box box = rect->ScreenBox();
    const float width = box.Size().x;
    if (width <= 0.0f) {
        return;
    }
    SetNormalizedValue(std::clamp((screenPosition.x - box.min.x) / width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    FollowPointer(event.position);
}

void Slider::OnBeginDrag(const PointerEvent& event)
{
    FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event)
{
    FollowPointer(event.position);
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (UiRect* f = fill.Get()) {
        f->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
        f->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    }
    if (UiRect* h = handle.Get()) {
        h->SetAnchors({t, 0.5f}, {t, 0.5f});
        h->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Slider::OnLateFrame()
{
    Selectable::OnLateFrame();
    // SetValue skips the visuals when the value stays the same, so a new range, fill or handle is
    // picked up here.
    UpdateVisuals();
}

} // namespace palomir
