// A door: a tap or a signal rewrites its cells into the other state.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace palomir {

class BehaviourSettings;

/// Open and closed are separate block types whose `updateBlocks` rewrite the door's cells
/// (its own cell at (0, 0, 0) among them) into each other, turned by the door's facing when
/// `isDirectional`. Kinds outside `acceptSignals` are swallowed. With `requireFacing`, a tap
/// counts only from the front and a tap from behind goes on to placement. Destroying the door
/// clears every listed cell. A cell whose chunk is not loaded is skipped.
class DoorFunction : public BlockFunction {
public:
    SignalType acceptSignals = SignalType::AllBasicSignals;
    std::vector<std::pair<glm::ivec3, uint16_t>> updateBlocks;
    bool isDirectional = false;
    float minDotToInteract = 0.5f;
    bool requireFacing = false;

    DoorFunction() = default;
    explicit DoorFunction(BehaviourSettings& settings);

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) override;

private:
    glm::ivec3 Target(glm::ivec3 pos, glm::ivec3 offset, int facing) const;
};

} // namespace palomir
