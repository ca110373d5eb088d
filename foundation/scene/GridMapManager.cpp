/*
 * Picks each cell's template by the parity of i + j, so neighbours along a row or column differ: a
 * 2 x 2 map takes templates 0, 1, 1, 0.
 */
#include "foundation/scene/GridMapManager.h"

namespace palomir {

void GridMapManager::CreateMap()
{
    const Ref<SceneObject> self(&Owner());
    for (int i = 0; i < Row; ++i) {
        for (int j = 0; j < Col; ++j) {
            auto cell =
                SceneObject::Instantiate(CellTemplates[static_cast<size_t>((i + j) % 2)], self);
            if (cell) {
                cell->GetTransform().SetPositionAndRotation(
                    {CELL_SPACING * i, 0.0f, -CELL_SPACING * j}, glm::quat(1, 0, 0, 0));
            }
        }
    }
}

} // namespace palomir
