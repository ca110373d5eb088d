/*
 * Applies a push, turned by the block's facing, to the module of whoever stands here.
 */
#include "blocklogic/floor/ForceMoveBlock.h"

#include "actors/movement/NeoMovingModule.h"
#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockEdits.h"
#include "voxel/palette/VertData.h"

namespace palomir {

ForceMoveBlock::ForceMoveBlock(BehaviourSettings& settings)
    : velocity(settings.Vec3("velocity", glm::vec3(0.0f))),
      isSetVelocity(settings.Bool("isSetVelocity", false))
{}

bool ForceMoveBlock::OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule)
{
    // For a facing that turns +z to +x, a velocity of (0, 0, 5) becomes (5, 0, 0).
    const glm::vec3 push =
        VertData::EULER_DIRECTIONS[static_cast<size_t>(BlockEdits::Facing(blockPos))] * velocity;
    if (isSetVelocity) {
        // Assigning keeps the push constant however often the step repeats.
        movingModule.externalForces = push;
    } else {
        movingModule.AddVelocity(push);
    }
    movingModule.IsSliding = true;
    return true;
}

} // namespace palomir
