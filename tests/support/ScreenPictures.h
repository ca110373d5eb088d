// Photographs screens for the picture tests, at each window size the game supports.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace palomir {

class SceneObject;

/// A picture test runs only where PALOMIR_SCREENSHOT_DIR names a folder, under a real display:
/// it starts the engine with drawing on, lays a screen out at each of `SIZES` and saves what was
/// drawn as <folder>/<name>-<width>x<height>.png. Main thread only.
class ScreenPictures {
public:
    /// Every screen must fit these windows.
    static constexpr std::array<glm::ivec2, 3> SIZES{{{1280, 720}, {2400, 1080}, {1024, 768}}};

    /// The folder that PALOMIR_SCREENSHOT_DIR names; empty when it is unset.
    static std::string Folder();
    /// Starts the engine at full speed on the manual clock, which starts at `unixMillis` (0 for
    /// the clock's own start); false with `error` when it cannot start.
    static bool Start(std::string* error, int64_t unixMillis = 0);
    /// A screen canvas named "Backdrop" filled with the theme's backdrop, behind the screens.
    static Ref<SceneObject> Backdrop();
    /// Lets `frames` frames of a sixtieth of a second pass.
    static void RunFrames(int frames);
    /// A test failure, under `name`, for each layout fault and each cut-off text on screen.
    static void ExpectTidy(const std::string& name);
    /// Draws a frame and saves it into `folder` as `name` at the window's `size`.
    static void Save(const std::string& folder, const std::string& name, glm::ivec2 size);
};

} // namespace palomir
