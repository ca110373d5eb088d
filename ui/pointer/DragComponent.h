// Drags and pinches over an area, for turning previews and zooming maps.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace palomir {

/// Turns presses that begin on its element into drag events: a start, movements and a drop,
/// in screen pixels. With two fingers it reports the change of their distance as a pinch, and
/// the mouse wheel pinches too (ten per notch).
class DragComponent : public Component, public PointerHandler {
public:
    static constexpr float WHEEL_PINCH = 10.0f;

    Event<glm::vec2> onDragStarted;
    Event<glm::vec2> onDropped;
    Event<glm::vec2> onDelta;
    Event<float> onPinch;
    Event<> onSecondTab;
    Event<> onSecondTabHold;

    bool isDragging = false;
    glm::vec2 startPoint{0.0f};

    uint32_t HandledPointerEvents() const override { return POINTER_DOWN; }
    void OnPointerDown(const PointerEvent& event) override;

protected:
    void OnFrame() override;

private:
    void MouseFrame();
    void TouchFrame();

    bool secondTouch = false;
    float startDistance = 0.0f;
    bool isDownAtThis = false;
};

} // namespace palomir
