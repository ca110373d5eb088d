// A part of a larger block that stands for another of its cells.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <vector>

namespace palomir {

class BehaviourSettings;

/// A door's upper half: taps, signals and destruction go to the cells at `offsets` (turned by
/// its facing when `isDirectional`), and the tap ray and collision treat the cell as the first
/// of them. Each cell is visited once per call, so redirectors that point at each other end.
class InteractRedirector : public BlockFunction {
public:
    std::vector<glm::ivec3> offsets;
    bool isDirectional = false;

    InteractRedirector() = default;
    explicit InteractRedirector(BehaviourSettings& settings);

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    glm::ivec3 OffsetHitbox() const override { return offsets.front(); }

private:
    glm::ivec3 Target(glm::ivec3 pos, glm::ivec3 offset, int facing) const;
};

} // namespace palomir
