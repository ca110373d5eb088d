/*
 * Replaces a block in place when it is tapped or signalled. The overload without a chunk looks the
 * chunk up and hands over to the other, which tests the side, edits the cell and then tells the
 * chunk.
 */
#include "blocklogic/signal/BlockSwapFunction.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockEdits.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/World.h"

namespace palomir {

BlockSwapFunction::BlockSwapFunction(BehaviourSettings& settings)
    : requireFacing(settings.Bool("requireFacing", false)),
      minDotToInteract(settings.Float("minDotToInteract", 0.5f)),
      blockToSwap(settings.BlockId("blockToSwap")),
      notifyToChunkSubControl(settings.Bool("notifyToChunkSubControl", false))
{}

bool BlockSwapFunction::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                                 IInteractor* interactor)
{
    // Signals and other interactors skip the facing test; when it fails, the cell is left
    // untouched.
    if (signal == SignalType::ManualInteract && requireFacing &&
        BlockEdits::IsLocalPlayer(interactor) &&
        !BlockEdits::FacesCamera(blockPos, BlockEdits::Facing(blockPos), minDotToInteract)) {
        return false;
    }
    BlockEdits::EditKeepDirection(blockPos, blockToSwap, true);
    // Runs after the edit so that the collection sees the new block; without a chunk or its
    // sub-control it is skipped.
    if (ChunkSubControl* host = chunk ? chunk->SubControl() : nullptr;
        notifyToChunkSubControl && host) {
        host->CollectVisualBlocks();
    }
    return true;
}

bool BlockSwapFunction::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(World::GetBlockChunk(blockPos), blockPos, signal, interactor);
}

} // namespace palomir
