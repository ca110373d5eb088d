// Keys that UI controls understand.
#pragma once

#include <string_view>

namespace palomir {

/// The editing and navigation keys UI controls react to. The input module translates the
/// keyboard into these; typed characters arrive as text.
enum class UiKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Backspace,
    Delete,
    Enter,
    Escape,
    Tab,
    SelectAll, // Ctrl+A
    Copy,      // Ctrl+C
    Cut,       // Ctrl+X
    Paste,     // Ctrl+V
};

/// A component that takes keys and text while its element is selected.
class KeyboardReceiver {
public:
    virtual ~KeyboardReceiver() = default;
    /// True while it wants every key: a focused text field swallows the game's keys.
    virtual bool CapturesKeyboard() const = 0;
    /// `shift` extends a selection. Returns true when the key was used.
    virtual bool OnKey(UiKey key, bool shift) = 0;
    /// Typed text, UTF-8.
    virtual void OnText(std::string_view text) = 0;
};

} // namespace palomir
