/*
 * Turns a touch into a stick direction. A press records the origin and shows the base there, drags
 * go through `Follow`, which moves the knob and updates `value`, and a lift, drag end or disable
 * goes through `Release`. Pointer positions arrive in screen pixels and are divided by the canvas
 * scale before they are compared with the radius or given to a rectangle.
 */
#include "platform/ui/Joystick.h"

#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace palomir {

void Joystick::Setup(Ref<SceneObject> stickBase, Ref<UiRect> stickKnob, float stickRadius)
{
    base = stickBase;
    knob = stickKnob;
    // `Follow` divides by the radius, so it has to stay above zero.
    radius = stickRadius > 0.0f ? stickRadius : 1.0f;
    if (base) {
        base->SetActive(false);
    }
}

float Joystick::PixelsPerUnit() const
{
    const UiRect* rect = Owner().GetComponent<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Joystick::OnPointerDown(const PointerEvent& event)
{
    if (Input::TouchCount() == 0) {
        return; // the mouse: its presses are not a finger's, and keys walk
    }
    held = true;
    origin = event.position;
    if (base) {
        base->SetActive(true);
        if (UiRect* baseRect = base->GetComponent<UiRect>()) {
            const UiRect* zone = Owner().GetComponent<UiRect>();
            const glm::vec2 zoneMin = zone ? zone->ScreenBox().min : glm::vec2(0.0f);
            // Both anchors sit in the parent's lower-left corner, so the anchored position counts
            // from there, which is why the zone's own corner is subtracted from the press.
            baseRect->SetAnchors({0, 0}, {0, 0});
            baseRect->SetAnchoredPosition((event.position - zoneMin) / PixelsPerUnit());
        }
    }
    Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent&)
{
    Release();
}

void Joystick::OnBeginDrag(const PointerEvent& event)
{
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event)
{
    Follow(event.position);
}

void Joystick::OnEndDrag(const PointerEvent&)
{
    Release();
}

void Joystick::OnDisable()
{
    Release();
}

void Joystick::Follow(glm::vec2 screenPosition)
{
    // Drags can still arrive after a press that `OnPointerDown` ignored; without a held stick they
    // must not move the knob.
    if (!held) {
        return;
    }
    glm::vec2 offset = (screenPosition - origin) / PixelsPerUnit();
    const float length = glm::length(offset);
    if (length > radius) {
        // Shortens the offset but keeps its direction: with radius 50, (60, 80) has length 100 and
        // becomes (30, 40), so `value` is (0.6, 0.8).
        offset *= radius / length;
    }
    value = offset / radius;
    if (UiRect* k = knob.Get()) {
        k->SetAnchoredPosition(offset);
    }
}

// May run more than once for one touch, since pointer up and drag end both call it; repeating it
// just sets the same rest state.
void Joystick::Release()
{
    held = false;
    value = {0.0f, 0.0f};
    if (UiRect* k = knob.Get()) {
        k->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (SceneObject* b = base.Get()) {
        b->SetActive(false);
    }
}

} // namespace palomir
