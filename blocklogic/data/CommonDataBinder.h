// The behaviour of blocks whose cells hold bound data.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

/// An author holding the authoring key taps the cell to type its data; the block type's
/// binding turns the text into the cell's bytes and binds the cell again at once. Destroying
/// the cell removes its bytes.
class CommonDataBinder : public BlockFunction {
public:
    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
};

} // namespace palomir
