/*
 * Passes a manual tap by the local player to Checkpoint, which empties the cached progress and
 * erases the world's record; the overload with a chunk ignores it and forwards to the other.
 */
#include "blocklogic/checkpoint/ResetCheckpoint.h"

#include "blocklogic/checkpoint/Checkpoint.h"
#include "blocklogic/data/BlockMeta.h"
#include "blocklogic/function/BlockEdits.h"

namespace palomir {

bool ResetCheckpoint::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                               IInteractor* interactor)
{
    return Interact(blockPos, signal, interactor);
}

bool ResetCheckpoint::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    if (signal != SignalType::ManualInteract || !BlockEdits::IsLocalPlayer(interactor)) {
        return false;
    }
    Checkpoint::ResetCheckpoint();
    return true;
}

} // namespace palomir
