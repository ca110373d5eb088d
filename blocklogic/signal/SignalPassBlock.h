// A wire: passes a signal on to its neighbours, after its delay.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <cstdint>

namespace palomir {

class BehaviourSettings;

/// A signal from a neighbour goes on to the other five neighbours (never back to the sender)
/// after `delayTick` ticks. A tap turns the wire into `nextBlock`, the next wire of the delay
/// cycle, and passes nothing.
class SignalPassBlock : public BlockFunction {
public:
    uint8_t delayTick = 0;
    uint16_t nextBlock = 0;

    SignalPassBlock() = default;
    explicit SignalPassBlock(BehaviourSettings& settings);

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
};

} // namespace palomir
