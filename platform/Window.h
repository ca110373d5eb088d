// The game's window: its size, title and fullscreen state, and the picture's drawable.
#pragma once

#include "platform/Event.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace palomir {

/// The one window and its GL context, opened by `Engine::Init` when drawing is on. With drawing
/// off there is no window and no GPU, but the size still answers (the options' size, changed
/// by `SetSize`), so layout and hit tests work the same. Main thread only.
class Window {
public:
    /// True while a real window (and GL context) exists.
    static bool IsOpen();

    /// The window's size in the desktop's units; what `--size` sets.
    static glm::ivec2 Size();
    /// The picture's size in pixels. Equal to `Size` except on high-density screens. Screen
    /// positions (pointer, touches, camera rays) are in these pixels, from the bottom left.
    static glm::ivec2 DrawableSize();
    /// Resizes the window (ignored while fullscreen); without a window, sets the logical size.
    /// Raises `OnResized` when the drawable size changes.
    static void SetSize(glm::ivec2 size);
    /// Raised with the new drawable size after the window has been resized, by the player or
    /// by `SetSize`.
    static Event<glm::ivec2>& OnResized();

    static bool IsFullscreen();
    /// Desktop fullscreen on the current display, or back to the last windowed size.
    static void SetFullscreen(bool fullscreen);

    static const std::string& Title();
    static void SetTitle(std::string_view title);

    /// Shows the frame drawn so far. The engine does this once a frame, after the end-of-frame
    /// waits; nothing else needs to.
    static void Swap();
};

} // namespace palomir
