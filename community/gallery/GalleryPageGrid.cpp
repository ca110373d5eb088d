/*
 * Works out each frame how large a cell must be for one page to fill the visible list in a single
 * row. OnLateFrame takes the count from Slots, shares out the room left by insets and gaps, and
 * writes the size only when it changed.
 */
#include "community/gallery/GalleryPageGrid.h"

#include "community/gallery/ComunityWorldController.h"
#include "platform/Ui.h"

#include <algorithm>

namespace palomir {

int GalleryPageGrid::Slots() const
{
    int slots = std::max(ComunityWorldController::ShowRecord(), 1);
    const SceneObject* ad = adCell.Get();
    if (ad && ad->ActiveSelf()) {
        // An ad without a LayoutSize takes a place.
        const LayoutSize* place = ad->GetComponent<LayoutSize>();
        if (!place || !place->IgnoreLayout()) {
            ++slots;
        }
    }
    return slots;
}

void GalleryPageGrid::OnLateFrame()
{
    GridLayout* cells = grid.Get();
    const UiRect* view = viewport.Get();
    if (!cells || !view) {
        return;
    }
    const glm::vec2 room = view->Size() - 2.0f * inset;
    const int slots = Slots();
    const float gaps = cells->Spacing().x * static_cast<float>(slots - 1);
    // With 4 slots, 430 units of room and spacing 10, the gaps take 30 and each cell is 100 wide.
    const glm::vec2 cell{(room.x - gaps) / static_cast<float>(slots), room.y};
    if (cell.x <= 0.0f || cell.y <= 0.0f) {
        return; // not laid out yet
    }
    cells->SetConstraint(GridLayout::Constraint::FixedRows, 1);
    if (cells->CellSize() != cell) {
        cells->SetCellSize(cell);
    }
}

} // namespace palomir
