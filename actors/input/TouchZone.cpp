/*
 * Follows pointers from press to release and raises gesture events on the way. Each frame first
 * takes in presses and releases, then checks every remaining press for a long press and reports
 * its movement, and last looks at two-finger pinches. The list of active presses is the shared
 * state; listeners may change it during an event, so code that goes on after raising one looks its
 * entry up again or uses copies.
 */
#include "actors/input/TouchZone.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Time.h"

namespace palomir {

namespace {

// A wheel notch zooms as much as this many pixels of pinch.
constexpr float WHEEL_PINCH_PIXELS = 10.0f;

const Touch* FindTouch(int64_t id)
{
    for (const Touch& touch : Input::Touches()) {
        if (touch.id == id) {
            return &touch;
        }
    }
    return nullptr;
}

} // namespace

void TouchZone::PointerDown(int64_t pointer, glm::vec2 position)
{
    const bool tracked = std::any_of(activeTouches.begin(), activeTouches.end(),
                                     [&](const TouchData& t) { return t.index == pointer; });
    if (tracked) {
        return;
    }
    // Time decides between tap and long press; the frame number covers taps on slow frames.
    activeTouches.push_back({pointer, position, Clock::GameTime(), Clock::FrameCount()});
}

void TouchZone::PointerUp(int64_t pointer)
{
    const auto it = std::find_if(activeTouches.begin(), activeTouches.end(),
                                 [&](const TouchData& t) { return t.index == pointer; });
    if (it == activeTouches.end()) {
        return;
    }
    // Copied and removed before any event is raised, so listeners find the press already gone and
    // may press or release freely.
    TouchData press = *it;
    std::erase_if(activeTouches, [&](const TouchData& t) { return t.index == pointer; });
    // A click lasts at least a frame: on a machine that draws fewer than 1 / `timeout` frames a
    // second, that one frame would otherwise make every tap a long press.
    const bool nextFrame = Clock::FrameCount() <= press.framePressed + 1;
    // Age alone decides here, so a drag that lasted past `timeout` ends with this event too.
    if (!nextFrame && Clock::GameTime() - press.timePressStarted >= timeout) {
        onLongPressEnd.Raise();
    } else if (press.isHolding) {
        // A press that became a drag has lost `isHolding` and ends without a click.
        onClick.Raise(press.startPos);
    }
}

// Ends the press's chance of becoming a long press or a click; it stays tracked and goes on
// reporting drags.
void TouchZone::CancelLongPress(TouchData& press)
{
    press.waitPending = false;
    press.longPressing = false;
    press.isHolding = false;
}

void TouchZone::OnFrame()
{
    // Cleared first, so a frame without movement reads as zero. With several moving pointers the
    // last one tracked sets the value.
    deltaLastFrame = glm::vec2(0.0f);
    // Runs before the timeout check, so a press released in this frame is not first announced as a
    // long press.
    ReadInput();
    if (const float scroll = Input::MouseScrollDelta().y; scroll != 0.0f) {
        onPinch.Raise(scroll * WHEEL_PINCH_PIXELS);
    }
    const double now = Clock::GameTime();
    // Listeners may press or release; walk a copy of the ids.
    std::vector<int64_t> ids;
    ids.reserve(activeTouches.size());
    for (const TouchData& press : activeTouches) {
        ids.push_back(press.index);
    }
    for (const int64_t id : ids) {
        auto it = std::find_if(activeTouches.begin(), activeTouches.end(),
                               [&](const TouchData& t) { return t.index == id; });
        if (it == activeTouches.end()) {
            continue;
        }
        // Clearing the flag before the event makes the long press fire once per press.
        if (it->waitPending && now - it->timePressStarted >= timeout) {
            it->waitPending = false;
            if (it->isHolding) {
                it->longPressing = true;
                onLongPress.Raise(it->startPos);
                // A listener may have changed the list and moved its entries, so the old iterator
                // cannot be used again.
                it = std::find_if(activeTouches.begin(), activeTouches.end(),
                                  [&](const TouchData& t) { return t.index == id; });
                if (it == activeTouches.end()) {
                    continue;
                }
            }
        }
        if (id == MOUSE_POINTER) {
            if (Input::GetMouseButton(MouseButton::Left)) {
                // The mouse counts as moved on every frame it is held, so onDelta also reports (0,
                // 0) while it rests; a finger reports only in its Moved phase.
                Track(*it, Input::MousePosition(), true);
            }
        } else if (const Touch* touch = FindTouch(id)) {
            Track(*it, touch->position, touch->phase == TouchPhase::Moved);
        }
    }
    Pinch();
}

// Only new presses are tested against `acceptsPress`. Releases go through regardless, so a pointer
// lifted over a control does not leave its press stuck in the list.
void TouchZone::ReadInput()
{
    auto reaches = [this](glm::vec2 position) { return !acceptsPress || acceptsPress(position); };
    if (Input::GetMouseButtonDown(MouseButton::Left) && reaches(Input::MousePosition())) {
        PointerDown(MOUSE_POINTER, Input::MousePosition());
    }
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        PointerUp(MOUSE_POINTER);
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && reaches(touch.position)) {
            PointerDown(touch.id, touch.position);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            PointerUp(touch.id);
        }
    }
}

void TouchZone::Track(TouchData& press, glm::vec2 position, bool moved)
{
    if (moved) {
        const glm::vec2 delta = position - press.startPos;
        // Despite its name this is the last known position, which makes `delta` the movement of
        // one frame. Clicks and long presses report it too.
        press.startPos = position;
        deltaLastFrame = delta;
        // Compared squared, without a root: a step of (3, 3) gives 18 and still counts as holding,
        // (4, 3) gives 25 and makes a drag. Slow movement never adds up to one.
        if (delta.x * delta.x + delta.y * delta.y > dragThreshold) {
            const bool young = Clock::GameTime() - press.timePressStarted < timeout;
            press.isHolding = false;
            // Past the timeout, a fast step leaves `longPressing` alone, so a held press can be
            // moved about and keeps raising onHolding.
            if (young) {
                CancelLongPress(press);
            }
        }
        // Read before the first event, since a listener that changes the list may leave `press`
        // dangling.
        const bool longPressing = press.longPressing;
        onDelta.Raise(delta);
        (longPressing ? onHolding : onDragging).Raise(position);
        return;
    }
    (press.longPressing ? onHolding : onDragging).Raise(position);
}

void TouchZone::Pinch()
{
    // Works on the first two touches of the whole screen, whether or not their presses were
    // accepted by the zone.
    const auto touches = Input::Touches();
    if (touches.size() < 2) {
        isPinching = false;
        return;
    }
    const float distance = glm::distance(touches[0].position, touches[1].position);
    // The first frame with two fingers only records their distance. After that the change per
    // frame is reported: distances of 100, 130 and 120 raise +30, then -10.
    if (!isPinching) {
        startDistance = distance;
        isPinching = true;
        return;
    }
    if (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved) {
        onPinch.Raise(distance - startDistance);
        startDistance = distance;
    }
}

} // namespace palomir
