// Turns presses of fingers and of the left mouse button into taps, holds and drags.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// A screen area that reports gestures: a tap (released within `timeout` without one fast
/// frame), a long press (still down after `timeout`, then reported every frame until
/// released), a drag (a fast frame before `timeout`), movement deltas and pinches. Game time
/// measures the press, so slow motion stretches it; a release in the frame right after the press
/// is a tap however long that one frame took. Fingers are followed by their id.
class TouchZone : public Component {
public:
    /// The pointer id of the left mouse button.
    static constexpr int64_t MOUSE_POINTER = -1;

    float timeout = 0.2f;
    /// Square pixels of movement in one frame beyond which a press is a drag.
    float dragThreshold = 20.0f;

    Event<glm::vec2> onClick;
    Event<glm::vec2> onLongPress;
    Event<glm::vec2> onHolding;
    Event<glm::vec2> onDragging;
    Event<glm::vec2> onDelta;
    Event<float> onPinch;
    Event<> onLongPressEnd;
    /// Whether a press at a screen point reaches the zone; the HUD lets through only what none
    /// of its controls took. Empty: every press does.
    std::function<bool(glm::vec2)> acceptsPress;

    /// The movement reported this frame, (0, 0) when none.
    glm::vec2 DeltaLastFrame() const { return deltaLastFrame; }
    int ActivePresses() const { return static_cast<int>(activeTouches.size()); }

    /// A press of a pointer; a second press of a tracked pointer is ignored.
    void PointerDown(int64_t pointer, glm::vec2 position);
    /// The release of a pointer; an untracked pointer does nothing.
    void PointerUp(int64_t pointer);

protected:
    void OnFrame() override;

private:
    struct TouchData {
        int64_t index = 0;
        glm::vec2 startPos{0.0f};
        double timePressStarted = 0.0;
        uint64_t framePressed = 0;
        bool isHolding = true;
        bool longPressing = false;
        bool waitPending = true;
    };

    void ReadInput();
    void Track(TouchData& press, glm::vec2 position, bool moved);
    void CancelLongPress(TouchData& press);
    void Pinch();

    glm::vec2 deltaLastFrame{0.0f};
    std::vector<TouchData> activeTouches;
    float startDistance = 0.0f;
    bool isPinching = false;
};

} // namespace palomir
