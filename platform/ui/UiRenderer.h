// Draws the screen canvases over the 3D picture.
#pragma once

#include <cstdint>

namespace palomir {

class Canvas;
class UiDrawList;

/// Draws every active screen canvas after the 3D cameras, in the Draw phase: one batched pass
/// of textured triangles with clip rectangles. Main thread only.
class UiRenderer {
public:
    /// Collects what a canvas draws, in drawing order. Works with drawing off.
    static void BuildDrawList(Canvas& canvas, UiDrawList& list);
    /// Draws all active screen canvases; the Draw phase calls it.
    static void DrawAll();
    /// Frees every GPU resource, at engine stop.
    static void Shutdown();
};

} // namespace palomir
