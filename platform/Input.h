// Keyboard, mouse and touch input, read once a frame.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace palomir {

/// Keys by what they type on the player's layout (letters, digits) or by their name.
// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    Backquote, KeypadPlus, KeypadMinus, Keypad3, Keypad0, Keypad2,
    Count
};
// clang-format on

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are drawable pixels from the bottom left.
struct Touch {
    int64_t id = 0;
    glm::vec2 position{0.0f};
    /// Movement since the last frame.
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// Modifier keys held with a key press.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

/// A key going down, or repeating while held, for text editing. Text fields read these in
/// order; they do not depend on the text focus flag or on consumption.
struct KeyPress {
    Key key = Key::None;
    KeyModifiers modifiers;
    bool repeat = false;
};

/// A raw input event, as the window delivers it and as a test injects it.
struct InputEvent {
    enum class Type : uint8_t {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Text,
        FocusGained,
        FocusLost,
        Close,
    };
    Type type = Type::KeyDown;
    Key key = Key::None;
    KeyModifiers modifiers;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    /// Mouse and touch events: drawable pixels from the bottom left.
    glm::vec2 position{0.0f};
    /// Wheel events: notches, y positive away from the player (scrolls content down).
    glm::vec2 wheel{0.0f};
    /// Touch events: the finger.
    int64_t finger = 0;
    /// Text events: UTF-8.
    std::string text;

    static InputEvent KeyDown(Key key, KeyModifiers modifiers = {});
    static InputEvent KeyUp(Key key);
    static InputEvent MouseMove(glm::vec2 position);
    static InputEvent MouseDown(MouseButton button, glm::vec2 position);
    static InputEvent MouseUp(MouseButton button, glm::vec2 position);
    static InputEvent Wheel(glm::vec2 notches);
    static InputEvent TouchDown(int64_t finger, glm::vec2 position);
    static InputEvent TouchMove(int64_t finger, glm::vec2 position);
    static InputEvent TouchUp(int64_t finger, glm::vec2 position);
    static InputEvent Text(std::string utf8);
};

/// The state of the keys, the mouse and the fingers for the current frame, updated in the
/// frame's input phase. Game queries (`GetKey`, axes, buttons) answer nothing while a text field
/// has focus and for keys consumed this frame; the raw queries (`IsHeld`...) always answer. The
/// mouse is reported as a mouse, with no touches made from it; fingers stay touches and move
/// no mouse. A press and its release arriving in one frame are kept a frame apart, so every
/// click is seen held. Losing focus releases every key, button and finger. Main thread only.
class Input {
public:
    // --- game queries -------------------------------------------------------------------
    static bool GetKey(Key key);
    /// True in the frame the key went down.
    static bool GetKeyDown(Key key);
    /// True in the frame the key came up.
    static bool GetKeyUp(Key key);
    /// "Horizontal" (A, D, Left, Right) and "Vertical" (S, W, Down, Up): -1, 0 or 1, falling to
    /// 0 at once when released. An unknown name answers 0 and logs a warning, once.
    static float GetAxis(std::string_view axis);
    /// The virtual button "Jump" (Space).
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    /// Marks a key as used for this frame: game queries then answer nothing for it.
    static void ConsumeKey(Key key);
    /// While a text field has focus, game key queries answer nothing.
    static void SetTextFieldFocused(bool focused);
    static bool TextFieldFocused();

    // --- raw keys -------------------------------------------------------------------------
    static bool IsHeld(Key key);
    static bool WentDown(Key key);
    static bool WentUp(Key key);
    static KeyModifiers Modifiers();
    /// Key presses and repeats of this frame, in order.
    static std::span<const KeyPress> KeyPresses();
    /// Text typed this frame, UTF-8, in order.
    static const std::string& TypedText();

    // --- mouse ----------------------------------------------------------------------------
    /// Drawable pixels from the bottom left; where the mouse was last seen.
    static glm::vec2 MousePosition();
    /// True once the mouse has moved or clicked in the window.
    static bool MousePresent();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    /// Wheel notches this frame; y positive away from the player.
    static glm::vec2 MouseScrollDelta();

    // --- touch ----------------------------------------------------------------------------
    /// Fingers of this frame, in the order they touched. An ended finger is listed for the
    /// frame it ended in.
    static std::span<const Touch> Touches();
    static int TouchCount();

    // --- events -----------------------------------------------------------------------------
    /// Queues an event as if the window had delivered it; it takes effect in the next frame's
    /// input phase, in order with the window's own events.
    static void Inject(InputEvent event);
    /// Releases every key, button and finger now (as focus loss does).
    static void ReleaseAll();
};

} // namespace palomir
