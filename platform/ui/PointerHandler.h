// What UI components implement to hear the pointer.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace palomir {

class SceneObject;

/// One pointer happening, in screen pixels (bottom-left origin).
struct PointerEvent {
    glm::vec2 position{0.0f};
    /// Movement since the last event of this press or hover.
    glm::vec2 delta{0.0f};
    /// Where the press began.
    glm::vec2 pressPosition{0.0f};
    /// Wheel notches, for scroll events; about one a notch, positive up and right.
    glm::vec2 scroll{0.0f};
    /// The topmost element under the pointer now, if any.
    Ref<SceneObject> hit;
    /// The element that took the press.
    Ref<SceneObject> pressed;
};

/// The kinds of pointer event, as bits.
enum PointerEventKind : uint32_t {
    POINTER_DOWN = 1u << 0,
    POINTER_UP = 1u << 1,
    POINTER_CLICK = 1u << 2,
    POINTER_ENTER = 1u << 3,
    POINTER_EXIT = 1u << 4,
    POINTER_DRAG = 1u << 5, // begin, move and end
    POINTER_SCROLL = 1u << 6,
};

/// A component that takes pointer events. Down, click, drag and scroll go to the first
/// component up the hierarchy from the topmost hit that handles them; enter and exit go to
/// every element that the pointer comes onto or leaves. Up goes to whatever took the down,
/// wherever the pointer is by then, and a click follows only if the pointer is released over
/// the element that took the press and no drag began.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The `PointerEventKind` bits this component wants now.
    virtual uint32_t HandledPointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    virtual void OnPointerClick(const PointerEvent& event) {}
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
    virtual void OnScroll(const PointerEvent& event) {}
};

} // namespace palomir
