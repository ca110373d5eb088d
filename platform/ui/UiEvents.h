// The pointer, the keyboard and the selected element, for the whole UI.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiKey.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace palomir {

/// Turns pointer and keyboard input into events on UI elements, once a frame in the Input
/// phase. Input arrives as a stream of moves, presses, releases and wheel turns (from the
/// input module, or from a test); a press and its release that arrive in the same frame are
/// spread over two frames, so that a click always lasts at least a frame and a button shows
/// that it was pressed. Hit tests use the laid-out rectangles and work with drawing off.
/// Main thread only.
class UiEvents {
public:
    /// Every element under a screen point (pixels, bottom-left origin), topmost first. Only
    /// graphics that are hit targets count, cut by clip rectangles, and nothing under a fade
    /// group that lets the pointer through.
    static std::vector<UiHit> Raycast(glm::vec2 screenPoint);
    /// Whether the element's centre is reachable: the topmost hit there is the element itself
    /// or something inside it, and it is active.
    static bool IsUncovered(const UiRect& rect);

    /// Pointer input, in screen pixels. Queued and handled at the next frame's Input phase.
    static void PointerMoved(glm::vec2 position);
    static void PointerPressed();
    static void PointerReleased();
    static void WheelTurned(glm::vec2 notches);
    /// Handles the queued pointer input; the Input phase calls it.
    static void ProcessFrame();

    static glm::vec2 PointerPosition();
    static bool IsPointerDown();
    /// True when the pointer is over any UI hit target (so the game should not take it).
    static bool IsPointerOverUi();
    /// The element that took the current press, if any.
    static Ref<SceneObject> PressedObject();
    /// Whether the pointer is inside an element or its children now.
    static bool IsHovered(const SceneObject& object);

    /// The selected element (the last pressed control, or one set by code).
    static Ref<SceneObject> Selected();
    static void SetSelected(Ref<SceneObject> object);
    static Event<>& OnSelectionChanged();

    /// Sends a key to the selected element's keyboard receiver; true when it was used.
    static bool SendKey(UiKey key, bool shift = false);
    static void SendText(std::string_view utf8);
    /// True while a focused text field takes every key: the game then ignores the keyboard.
    static bool KeyboardCaptured();

    /// The window lost focus: ends the press and any drag (no click), and deselects.
    static void ReleaseAll();
    /// Forgets every state; at engine stop.
    static void Reset();

    /// Screen pixels the pointer must travel from its press before a drag begins.
    static float DragThreshold();
};

} // namespace palomir
