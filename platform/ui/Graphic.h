// Something a UI element draws.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

namespace palomir {

class UiDrawList;

/// A drawn part of an element, in its rectangle. A graphic is what hit tests find: with
/// `RaycastTarget` off the pointer passes through it.
class Graphic : public Component {
public:
    glm::vec4 Colour() const { return colour; }
    void SetColour(glm::vec4 c) { colour = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    /// Adds this graphic's triangles for the rectangle `box` (canvas units), with every fade
    /// group's alpha already combined into `alpha`.
    virtual void Draw(UiDrawList& list, const Box& box, float alpha) const = 0;
    /// Whether a point inside the rectangle counts as a hit.
    virtual bool Hits(glm::vec2 canvasPoint, const Box& box) const
    {
        return box.Contains(canvasPoint);
    }

    /// The colour with alpha multiplied in.
    glm::vec4 Tinted(float alpha) const { return {colour.x, colour.y, colour.z, colour.w * alpha}; }

protected:
    glm::vec4 colour{1.0f};
    bool raycastTarget = true;
};

} // namespace palomir
