// The developers' menu as a popup of buttons.
#pragma once

namespace palomir {

/// Shows the developers' menu entries as one button each, over every screen; a tap closes the
/// menu and opens that entry's screen. Only reachable with the developers' switch.
class DeveloperMenuView {
public:
    /// Makes the menu key show this popup.
    static void Install();
    static void Show();
};

} // namespace palomir
