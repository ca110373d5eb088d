/*
 * Turns mouse and touch input into drag and pinch events. OnPointerDown marks the press as begun
 * on this element and starts a one-finger drag; from then on OnFrame polls the input and hands it
 * to MouseFrame or TouchFrame, which share `isDragging`.
 */
#include "ui/pointer/DragComponent.h"

#include "platform/Input.h"

namespace palomir {

void DragComponent::OnPointerDown(const PointerEvent&)
{
    isDownAtThis = true;
    if (Input::TouchCount() == 1) {
        isDragging = true;
        startPoint = Input::Touches()[0].position;
        onDragStarted.Raise(startPoint);
    }
}

void DragComponent::OnFrame()
{
    if (Input::TouchCount() == 0) {
        if (Input::MouseScrollDelta().y != 0.0f) {
            onPinch.Raise(Input::MouseScrollDelta().y * WHEEL_PINCH);
        }
        if (!isDownAtThis) {
            return; // nothing pressed here: not even the end step
        }
        MouseFrame();
    } else {
        TouchFrame();
    }
    // `secondTouch` lives for one frame: TouchFrame sets it again while two fingers are down.
    // Without them the stored distance is dropped.
    if (secondTouch) {
        onSecondTabHold.Raise();
    } else {
        startDistance = 0.0f;
    }
    secondTouch = false;
}

void DragComponent::MouseFrame()
{
    const glm::vec2 mouse = Input::MousePosition();
    // A mouse drag starts here and not in OnPointerDown, so the press must be marked before this
    // frame's poll.
    if (Input::GetMouseButtonDown(MouseButton::Left)) {
        isDragging = true;
        startPoint = mouse;
        onDragStarted.Raise(mouse);
    } else if (Input::GetMouseButton(MouseButton::Left) && isDragging) {
        onDelta.Raise(mouse - startPoint);
        // Moving the start along makes each delta cover one step: 100, 104, 110 gives 4, then 6.
        startPoint = mouse;
    } else if (Input::GetMouseButtonUp(MouseButton::Left) && isDragging) {
        isDragging = false;
        onDropped.Raise(mouse);
    }
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        isDownAtThis = false;
    }
}

void DragComponent::TouchFrame()
{
    const auto touches = Input::Touches();
    const Touch& first = touches[0];
    if (first.phase == TouchPhase::Moved && isDragging) {
        onDelta.Raise(first.delta);
    }
    if (first.phase == TouchPhase::Ended && isDragging) {
        isDragging = false;
        onDropped.Raise(first.position);
    }
    if (touches.size() >= 2) {
        secondTouch = true;
        const float distance = glm::distance(first.position, touches[1].position);
        // The first frame only records the distance, so the pinch does not jump: 200 and then 230
        // reports 30.
        if (touches[1].phase == TouchPhase::Began) {
            onSecondTab.Raise();
        } else {
            onPinch.Raise(distance - startDistance);
        }
        startDistance = distance;
    }
}

} // namespace palomir
