// Runs layout over trees of UI elements.
#pragma once

#include "platform/ui/UiRect.h"

namespace palomir {

/// Layout runs for every active canvas in the engine's Layout phase, after the late frame
/// callbacks: per axis, horizontal first, the sizes bottom-up, then the rectangles top-down.
/// Rectangles set by code during a frame therefore take their laid-out form before drawing and
/// before the next frame's hit tests; `Rebuild` does it at once where code needs the result
/// sooner.
class Layout {
public:
    /// Lays out `root` and everything under it now.
    static void Rebuild(UiRect& root);
    /// Lays out every active canvas; the Layout phase calls this.
    static void RebuildAll();

    /// The combined size reports of an element's components (see `LayoutElement`). The minimum
    /// is at least 0, the preferred size at least the minimum.
    static float MinSize(const UiRect& rect, Axis axis);
    static float PreferredSize(const UiRect& rect, Axis axis);
    static float FlexibleSize(const UiRect& rect, Axis axis);
};

} // namespace palomir
