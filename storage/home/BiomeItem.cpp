#include "storage/home/BiomeItem.h"

namespace palomir {

void BiomeItem::SetSelectState(bool state)
{
    if (SceneObject* border = selectingBorder.Get()) {
        border->SetActive(state);
    }
}

} // namespace palomir
