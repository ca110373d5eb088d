/*
 * Builds a bomb object from the template at the given cell after spending one item.
 */
#include "actors/items/TimerBombSpawner.h"

#include "actors/inventory/Inventory.h"

namespace palomir {

void TimerBombSpawner::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    (void)pos;
    (void)services;
    // The template is checked first, so an unset one costs nothing.
    if (!timerBomb || !Inventory::UseItem(id)) {
        return;
    }
    SceneObject::Create("TimerBomb", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(glm::vec3(lastPos));
        timerBomb(o);
    });
}

} // namespace palomir
