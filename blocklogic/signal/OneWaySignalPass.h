// A one-way relay: passes whatever reaches it to the cell behind its back.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// A signal from any side goes on, in the same tick, to the one cell behind the relay's back
/// (against its facing), never toward its front. A tap is not taken: it places as usual.
class OneWaySignalPass : public BlockFunction {
public:
    OneWaySignalPass() = default;
    explicit OneWaySignalPass(BehaviourSettings&) {}

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
};

} // namespace palomir
