// The behaviour of a sign: a tap opens its editor.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <memory>

namespace palomir {

/// The sign's text is its cell's bytes, UTF-8. Anyone may rewrite a sign; a signal does nothing
/// but is taken. Destroying the sign removes its text.
class SignFunction : public BlockFunction {
public:
    /// Also told when the sign is destroyed, when set.
    std::shared_ptr<BlockFunction> onDestructFunction;

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
};

} // namespace palomir
