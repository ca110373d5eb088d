// Sizes the gallery's grid to the page it shows.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

class GridLayout;
class UiRect;

/// Keeps one page of the gallery in a single row that fills the visible list: a slot for each
/// world a page holds and one for the ad while it takes a place, so a page never leaves an
/// empty row below its worlds and the ad never pushes a world out of view. Set before layout,
/// each frame, from the list's visible size.
class GalleryPageGrid : public Component {
public:
    /// The cells' grid, the list's visible rectangle and the ad cell among the worlds.
    Ref<GridLayout> grid;
    Ref<UiRect> viewport;
    Ref<SceneObject> adCell;
    /// The list content's padding on every side.
    float inset = 0.0f;

    /// Places on a page: its worlds, and the ad when it takes a place.
    int Slots() const;

    void OnLateFrame() override;
};

} // namespace palomir
