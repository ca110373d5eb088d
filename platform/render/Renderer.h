// The frame's drawing: global shading values, screenshots and counters.
#pragma once

#include "platform/Image.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace palomir {

/// What the game supplies for all shading: there are no lights, only the day's ambient colour,
/// and fog that takes the horizon's colour.
struct RenderSettings {
    glm::vec3 ambient{1.0f};
    bool fog = false;
    glm::vec3 fogColor{0.75f, 0.85f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 120.0f;
    /// The share of the window's resolution that cameras drawing into the window draw the
    /// scene at, clamped to `MIN_RESOLUTION_SCALE`..1. Below 1 the scene is drawn small and
    /// scaled up to the window; the interface draws over it at the window's resolution.
    float resolutionScale = 1.0f;
    /// Characters cast their blob shadows.
    bool shadows = true;
    /// The share of their rate that looping particle systems emit, 0..1; bursts are whole.
    float particleShare = 1.0f;

    static constexpr float MIN_RESOLUTION_SCALE = 0.25f;
};

/// Counts for the last camera drawn, and the frame.
struct RenderStats {
    int drawCalls = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
    uint64_t triangles = 0;
};

/// Draws every enabled camera in the engine's Draw phase. Main thread only.
class Renderer {
public:
    static RenderSettings& Settings();

    /// The window's picture. Inside the frame, after drawing (an end-of-frame wait), it is the
    /// frame with everything drawn on it; at other times the cameras are drawn again for it.
    /// Empty with drawing off.
    static Image Screenshot();

    /// The size the window's cameras draw the scene at this frame: the window's drawable size
    /// times the resolution scale.
    static glm::ivec2 SceneSize();

    static const RenderStats& LastCameraStats();
    static const RenderStats& FrameStats();
};

} // namespace palomir
