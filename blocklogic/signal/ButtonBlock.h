// A button: a tap sends a signal to the six neighbours.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <cstdint>

namespace palomir {

class BehaviourSettings;

/// A tap sends `dispatchData` to the six neighbours in the next tick and, when `replayDelay`
/// is not 0, `replayData` that many ticks later: a press and a release. Signals reaching a
/// button do nothing.
class ButtonBlock : public BlockFunction {
public:
    SignalType dispatchData = SignalType::PositiveSignal;
    uint8_t replayDelay = 0;
    SignalType replayData = SignalType::NegativeSignal;

    ButtonBlock() = default;
    explicit ButtonBlock(BehaviourSettings& settings);

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    void Dispatch(glm::ivec3 pos, SignalType type, uint8_t delay) const;
};

} // namespace palomir
