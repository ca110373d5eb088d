/*
 * Spreads a signal by queuing it, type unchanged, for the neighbouring cells, or replaces the wire
 * when it is tapped.
 */
#include "blocklogic/signal/SignalPassBlock.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockEdits.h"
#include "blocklogic/signal/ElectricFlow.h"

#include <limits>

namespace palomir {

SignalPassBlock::SignalPassBlock(BehaviourSettings& settings)
    : delayTick(static_cast<uint8_t>(
          settings.Int("delayTick", 0, 0, std::numeric_limits<uint8_t>::max()))),
      nextBlock(settings.BlockId("nextBlock"))
{}

bool SignalPassBlock::Interact(Chunk*, glm::ivec3 blockPos, SignalType signal,
                               IInteractor* interactor)
{
    if (signal == SignalType::ManualInteract) {
        BlockEdits::Edit(blockPos, nextBlock, 0, false, true);
        return true;
    }
    // Without an interactor the sender is the origin, which the test below takes as no sender, so
    // all six neighbours receive the signal.
    const glm::ivec3 sender = interactor ? interactor->CastBlock() : glm::ivec3(0);
    std::vector<glm::ivec3> receivers;
    receivers.reserve(6);
    for (const glm::ivec3& cell : ElectricFlow::Neighbours(blockPos)) {
        // A signal cast from directly above leaves out that cell and goes to the other five; a
        // sender that is not adjacent excludes none.
        if (cell != sender || sender == glm::ivec3(0)) {
            receivers.push_back(cell);
        }
    }
    ElectricFlow::Send(blockPos, this, std::move(receivers), delayTick, signal);
    return true;
}

bool SignalPassBlock::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

} // namespace palomir
