/*
 * Marks the character as sliding without adding any push of its own.
 */
#include "blocklogic/floor/SlideBlock.h"

#include "actors/movement/NeoMovingModule.h"

namespace palomir {

bool SlideBlock::OnStepOn(glm::ivec3, NeoMovingModule& movingModule)
{
    movingModule.IsSliding = true;
    return true;
}

} // namespace palomir
