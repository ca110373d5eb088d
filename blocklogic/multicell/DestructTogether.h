// A block that takes neighbouring cells with it when destroyed.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <vector>

namespace palomir {

class BehaviourSettings;

/// Destroying the cell clears the cells at `offsets`, turned by its facing when
/// `isDirectional`; a cell whose chunk is not loaded, or above the top, is skipped.
class DestructTogether : public BlockFunction {
public:
    std::vector<glm::ivec3> offsets;
    bool isDirectional = false;

    DestructTogether() = default;
    explicit DestructTogether(BehaviourSettings& settings);

    using BlockFunction::Interact;
    bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
};

} // namespace palomir
