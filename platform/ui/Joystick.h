// An on-screen stick that a finger drags.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace palomir {

class UiRect;

/// A floating stick: its zone takes the press, the base appears where the finger went down and
/// the knob follows the drag, at most `Radius` away. `Value` is the knob's offset over the
/// radius, each axis -1..1, and (0, 0) while nothing holds it. The base and knob stay hidden
/// until a finger touches the zone; a press of the mouse does not hold the stick.
class Joystick : public Component, public PointerHandler {
public:
    /// The base, shown under the finger, and the knob inside it.
    void Setup(Ref<SceneObject> base, Ref<UiRect> knob, float radius);
    glm::vec2 Value() const { return value; }
    bool IsHeld() const { return held; }
    float Radius() const { return radius; }

    uint32_t HandledPointerEvents() const override
    {
        return POINTER_DOWN | POINTER_UP | POINTER_DRAG;
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Follow(glm::vec2 screenPosition);
    void Release();
    float PixelsPerUnit() const;

    Ref<SceneObject> base;
    Ref<UiRect> knob;
    float radius = 1.0f;
    glm::vec2 origin{0.0f};
    glm::vec2 value{0.0f};
    bool held = false;
};

} // namespace palomir
