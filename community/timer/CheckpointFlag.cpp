/*
 * Moves the flag once the world is ready and again on each checkpoint update, reading the saved
 * checkpoint afresh both times.
 */
#include "community/timer/CheckpointFlag.h"

#include "blocklogic/checkpoint/Checkpoint.h"
#include "foundation/commons/Commons.h"
#include "voxel/world/World.h"

namespace palomir {

glm::vec3 CheckpointFlag::PlaceFor(const CheckpointProgress& checkpoint)
{
    // Both parts must be zero to mean no checkpoint: progress 1 at cell (0, 0, 0) gives (0, 1, 0).
    if (checkpoint.progress == 0 && checkpoint.cell == glm::ivec3(0)) {
        return glm::vec3(0.0f);
    }
    return glm::vec3(checkpoint.cell) + glm::vec3(0.0f, 1.0f, 0.0f);
}

void CheckpointFlag::OnStart()
{
    Commons::WaitUntil(*this, [] { return World::IsWorldReady(); }, [this] { Place(); });
    Checkpoint::OnCheckpointUpdated().Subscribe(*this, [this] { Place(); });
}

void CheckpointFlag::Place()
{
    Owner().GetTransform().SetPosition(PlaceFor(Checkpoint::CheckpointData()));
}

} // namespace palomir
