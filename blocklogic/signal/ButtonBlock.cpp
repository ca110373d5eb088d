/*
 * Turns a tap into one or two queued signals; ElectricFlow delivers them later, so no neighbour
 * runs inside the tap itself.
 */
#include "blocklogic/signal/ButtonBlock.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/signal/ElectricFlow.h"

#include <limits>

namespace palomir {

ButtonBlock::ButtonBlock(BehaviourSettings& settings)
    : dispatchData(settings.Signal("dispatchData", SignalType::PositiveSignal)),
      replayDelay(static_cast<uint8_t>(
          settings.Int("replayDelay", 0, 0, std::numeric_limits<uint8_t>::max()))),
      replayData(settings.Signal("replayData", SignalType::NegativeSignal))
{}

bool ButtonBlock::Interact(Chunk*, glm::ivec3 blockPos, SignalType signal, IInteractor*)
{
    // Signals are reported as handled yet send nothing on, so two adjacent buttons cannot set each
    // other off.
    if (signal != SignalType::ManualInteract) {
        return true;
    }
    Dispatch(blockPos, dispatchData, 0);
    // With a delay of 3, the first signal arrives in the next tick and the second three ticks
    // after it, in the fourth.
    if (replayDelay != 0) {
        Dispatch(blockPos, replayData, replayDelay);
    }
    return true;
}

bool ButtonBlock::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

void ButtonBlock::Dispatch(glm::ivec3 pos, SignalType type, uint8_t delay) const
{
    const auto around = ElectricFlow::Neighbours(pos);
    ElectricFlow::Send(pos, this, {around.begin(), around.end()}, delay, type);
}

} // namespace palomir
