// Photographs screens for the picture tests, at each window size the game supports.
#pragma once

#include "platform/Image.h"
#include "platform/Ref.h"
#include "tests/support/TempFolder.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace palomir {

class SceneObject;

/// A picture test draws offscreen, on SDL's offscreen driver and the software renderer, so it
/// runs anywhere: it starts the engine with drawing on, lays a screen out at each of `SIZES`,
/// checks what was drawn and saves it as <folder>/<name>-<width>x<height>.png. The folder is a
/// fresh temporary one, removed with this object, unless PALOMIR_SCREENSHOT_DIR names a folder
/// to keep the pictures in. Main thread only.
class ScreenPictures {
public:
    /// Every screen must fit these windows.
    static constexpr std::array<glm::ivec2, 3> SIZES{{{1280, 720}, {2400, 1080}, {1024, 768}}};

    /// `label` names the temporary folder.
    explicit ScreenPictures(const std::string& label);

    /// Where the pictures go.
    const std::string& Folder() const { return folder; }

    /// Starts the engine offscreen, without sound, at full speed on the manual clock, which
    /// starts at `unixMillis` (0 for the clock's own start); false with `error` when it cannot.
    static bool Start(std::string* error, int64_t unixMillis = 0);
    /// A screen canvas named "Backdrop" filled with the theme's backdrop, behind the screens.
    static Ref<SceneObject> Backdrop();
    /// Lets `frames` frames of a sixtieth of a second pass.
    static void RunFrames(int frames);
    /// A test failure, under `name`, for each layout fault and each cut-off text on screen.
    static void ExpectTidy(const std::string& name);
    /// Draws a frame, fails the test unless the picture is `size` and not one flat colour, and
    /// saves it as `name` at that size. Returns the picture.
    Image Save(const std::string& name, glm::ivec2 size) const;
    /// Fails the test, under `name`, unless the first element `label` finds is shown and its
    /// rectangle in `shot` holds contrasting colours: its text or picture was drawn there.
    static void ExpectDrawn(const Image& shot, const std::string& label, const std::string& name);
    /// The share of `shot`'s pixels that have its most common colour.
    static double FlatShare(const Image& shot);
    /// A pixel's brightness, 0 to 255.
    static int Luminance(const uint8_t* pixel);

private:
    std::optional<TempFolder> temporary;
    std::string folder;
};

} // namespace palomir
