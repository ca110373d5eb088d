/*
 * Clears the sliding flag and the external forces that ForceMoveBlock can set.
 */
#include "blocklogic/floor/ForceStopBlock.h"

#include "actors/movement/NeoMovingModule.h"

namespace palomir {

bool ForceStopBlock::OnStepOn(glm::ivec3, NeoMovingModule& movingModule)
{
    movingModule.IsSliding = false;
    movingModule.externalForces = glm::vec3(0.0f);
    return true;
}

} // namespace palomir
