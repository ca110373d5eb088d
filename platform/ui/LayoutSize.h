// Sizes set by hand for layout.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/LayoutElement.h"

namespace palomir {

/// Overrides what layout hears about this element: any size set (not negative) wins over the
/// element's other reporters. With `IgnoreLayout` the parent's layout group leaves it alone.
class LayoutSize : public Component, public LayoutElement {
public:
    void SetMin(Axis axis, float size) { min[static_cast<int>(axis)] = size; }
    void SetPreferred(Axis axis, float size) { preferred[static_cast<int>(axis)] = size; }
    void SetFlexible(Axis axis, float weight) { flexible[static_cast<int>(axis)] = weight; }
    void SetMin(glm::vec2 size) { min[0] = size.x, min[1] = size.y; }
    void SetPreferred(glm::vec2 size) { preferred[0] = size.x, preferred[1] = size.y; }
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool on) { ignoreLayout = on; }

    float MinSize(Axis axis) const override { return min[static_cast<int>(axis)]; }
    float PreferredSize(Axis axis) const override { return preferred[static_cast<int>(axis)]; }
    float FlexibleSize(Axis axis) const override { return flexible[static_cast<int>(axis)]; }
    int LayoutPriority() const override { return 1; }

private:
    float min[2] = {-1.0f, -1.0f};
    float preferred[2] = {-1.0f, -1.0f};
    float flexible[2] = {-1.0f, -1.0f};
    bool ignoreLayout = false;
};

} // namespace palomir
