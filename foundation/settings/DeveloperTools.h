// What only developers use: their keys and the menu of their screens.
#pragma once

#include "platform/Input.h"

#include <functional>
#include <string>
#include <vector>

namespace palomir {

/// Developer keys and menu entries. All of it is dead unless the program was started with
/// `--developer`: a phone cannot press these keys and a player would by accident, so without
/// the switch the actions never run and the keys stay free for other uses. The debug screen's
/// F3 is not a developer key and needs no switch. Main thread only.
class DeveloperTools {
public:
    struct Entry {
        std::string name;
        Key key = Key::None;
        std::function<void()> action;
    };

    /// The key that opens the developers' menu.
    static constexpr Key MENU_KEY = Key::F10;

    static bool Enabled();
    /// Runs `action` when `key` goes down (game queries: not while a text field has focus).
    static void BindKey(Key key, std::string name, std::function<void()> action);
    /// A line of the developers' menu that opens one of their screens.
    static void AddMenuEntry(std::string name, std::function<void()> open);
    static const std::vector<Entry>& MenuEntries();
    /// What shows the menu when its key goes down; the entries are logged without one.
    static void SetMenuOpener(std::function<void()> open);
    /// Shows the menu as its key does.
    static void OpenMenu();
    /// Removes every binding and entry; for tests.
    static void Clear();

    /// Runs the actions of the developer keys that went down this frame. The root calls it
    /// once a frame; it does nothing without the switch.
    static void Poll();
};

} // namespace palomir
