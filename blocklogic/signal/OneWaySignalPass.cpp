/*
 * Relays a signal, its type unchanged, to one cell by queuing it without delay instead of calling
 * that cell directly.
 */
#include "blocklogic/signal/OneWaySignalPass.h"

#include "blocklogic/function/BlockEdits.h"
#include "blocklogic/signal/ElectricFlow.h"
#include "voxel/palette/VertData.h"

namespace palomir {

bool OneWaySignalPass::Interact(Chunk*, glm::ivec3 blockPos, SignalType signal, IInteractor*)
{
    if (signal == SignalType::ManualInteract) {
        return false;
    }
    const glm::ivec3 forward =
        VertData::FORWARD_DIRECTIONS[static_cast<size_t>(BlockEdits::Facing(blockPos))];
    // A relay at (5, 2, 7) with forward (0, 0, 1) sends to (5, 2, 6).
    ElectricFlow::Send(blockPos, this, {blockPos - forward}, 0, signal);
    return true;
}

bool OneWaySignalPass::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

} // namespace palomir
