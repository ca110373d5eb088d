/*
 * Lowers the module's jump flag on each step and never raises it.
 */
#include "blocklogic/floor/PreventJump.h"

#include "actors/movement/NeoMovingModule.h"

namespace palomir {

bool PreventJump::OnStepOn(glm::ivec3, NeoMovingModule& movingModule)
{
    movingModule.canJumpNow = false;
    return true;
}

} // namespace palomir
