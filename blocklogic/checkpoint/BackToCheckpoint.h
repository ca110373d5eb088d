// The block that returns the player to the saved checkpoint.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

/// A tap or a step by the local player moves them to the top of the saved checkpoint's cell;
/// without a saved checkpoint nothing happens. In a world that anyone may modify it refuses,
/// since anyone could move the checkpoints there.
class BackToCheckpoint : public BlockFunction {
public:
    static constexpr float TOAST_SECONDS = 3.0f;

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;

    static void TeleportToCheckpoint();
};

} // namespace palomir
