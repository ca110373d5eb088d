/*
 * Swaps a tile's picture by polling the creation form's city switch on each physics step, so no
 * change has to be announced to the tile.
 */
#include "storage/home/BiomeItem.h"

#include "platform/Ui.h"
#include "storage/home/CreateWorldScene.h"

namespace palomir {

void BiomeItem::SetSelectState(bool state)
{
    if (SceneObject* border = selectingBorder.Get()) {
        border->SetActive(state);
    }
}

void BiomeItem::OnStart()
{
    // Kept only if there is a city picture to swap with.
    if (const UiImage* image = thumbnailImage.Get(); image && cityThumbnails) {
        originImage = image->GetSprite();
    }
}

void BiomeItem::OnPhysicsStep()
{
    UiImage* image = thumbnailImage.Get();
    const Ref<CreateWorldScene> form = CreateWorldScene::Instance();
    if (!image || !cityThumbnails || !form) {
        return;
    }
    const Toggle* city = form->includeCity.Get();
    const SceneObject* border = selectingBorder.Get();
    // The active border doubles as the mark that this tile is chosen.
    const bool included = city && city->IsOn() && border && border->ActiveSelf();
    image->SetSprite(included ? cityThumbnails : originImage);
}

} // namespace palomir
