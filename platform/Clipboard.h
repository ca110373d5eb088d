// The system clipboard's text.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

/// UTF-8 text on the desktop's clipboard while the window is open; without a window the game
/// keeps its own, so copy and paste still work between its fields. Main thread only.
class Clipboard {
public:
    /// The clipboard's text, or empty.
    static std::string Text();
    static void SetText(std::string_view text);
};

} // namespace palomir
