// The block that forgets the saved checkpoint.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

/// A tap by the local player forgets the world's saved checkpoint.
class ResetCheckpoint : public BlockFunction {
public:
    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
};

} // namespace palomir
