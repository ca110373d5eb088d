// The rectangle every UI element is laid out in.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

namespace palomir {

class Canvas;

/// An axis-aligned rectangle in canvas units, origin at the bottom left, y up.
struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const
    {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
    /// Overlap with another box; empty (max <= min) when they do not meet.
    Box Intersect(const Box& other) const
    {
        return Box{glm::max(min, other.min), glm::min(max, other.max)};
    }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool operator==(const Box&) const = default;
};

/// Where an element lies, worked out from its parent's placement in one step: its laid-out box
/// and the mapping of its layout space to the canvas. Tree walks (drawing, hit tests) carry it
/// down instead of asking each element to climb to the canvas.
struct UiPlacement {
    Box layout;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 ToCanvas(glm::vec2 p) const { return p * scale + offset; }
    Box CanvasBox() const
    {
        const glm::vec2 a = ToCanvas(layout.min);
        const glm::vec2 b = ToCanvas(layout.max);
        return Box{glm::min(a, b), glm::max(a, b)};
    }
};

/// The two axes of a rectangle; layout runs the horizontal one first.
enum class Axis { Horizontal = 0, Vertical = 1 };

/// Places an element inside its parent's rectangle. Anchors are fractions of the parent
/// (0,0 bottom left, 1,1 top right); the pivot is a fraction of the element itself and is the
/// point that the anchored position moves and that scaling keeps still. The size is the
/// element's own size plus the distance between its anchors, so stretched anchors with a
/// size delta of zero fill the anchor box exactly. All lengths are canvas units.
///
/// The object's transform adds a visual offset (local position x, y) and scale (local scale
/// x, y) around the pivot, after layout: tweens move and scale elements that way without
/// disturbing their layout. Rotation is not applied to UI elements.
class UiRect : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }

    void SetAnchorMin(glm::vec2 a) { anchorMin = a; }
    void SetAnchorMax(glm::vec2 a) { anchorMax = a; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    /// Both anchors and the pivot at one point of the parent, e.g. {0, 1} for the top left.
    void SetAnchorPoint(glm::vec2 point);
    void SetPivot(glm::vec2 p) { pivot = p; }
    void SetAnchoredPosition(glm::vec2 p) { anchoredPosition = p; }
    void SetSizeDelta(glm::vec2 s) { sizeDelta = s; }
    /// Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);
    /// Distances of the bottom-left and top-right corners from their anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

    /// The current size (what layout sees), keeping the anchors.
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size);
    void SetSize(Axis axis, float size);

    /// The laid-out rectangle relative to the parent rectangle's bottom-left corner.
    Box LocalBox() const;
    /// The laid-out rectangle inside a parent of `parentSize`.
    Box LocalBoxIn(glm::vec2 parentSize) const;
    /// The laid-out rectangle in canvas units, without transform offsets and scales.
    Box LayoutBox() const;
    /// The rectangle as drawn and hit, in canvas units, with every transform offset and scale
    /// of this element and its ancestors applied.
    Box CanvasBox() const;
    /// This element's placement inside a parent placed at `parent`.
    UiPlacement PlaceIn(const UiPlacement& parent) const;
    /// The placement of a canvas's root.
    UiPlacement PlaceAsRoot() const;
    /// The drawn rectangle in screen pixels (bottom-left origin) for a screen canvas.
    Box ScreenBox() const;

    /// A layout controller marks the axes it sets; a driven size is not for others to change.
    bool IsDriven(Axis axis) const { return driven[static_cast<int>(axis)]; }
    void SetDriven(Axis axis, bool on) { driven[static_cast<int>(axis)] = on; }

    /// The nearest ancestor rectangle, or nullptr at the canvas.
    UiRect* ParentRect() const;
    /// The canvas this element is drawn on, or nullptr outside one.
    Canvas* GetCanvas() const;

    /// Maps a point in canvas units through this element's visual offsets and scales, from
    /// its own layout space to the canvas.
    glm::vec2 LayoutToCanvas(glm::vec2 p) const;

private:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    bool driven[2] = {false, false};
};

} // namespace palomir
