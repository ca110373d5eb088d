// A block that turns into another when tapped or signalled: a lamp that lights.
#pragma once

#include "voxel/palette/BlockFunction.h"

#include <cstdint>

namespace palomir {

class BehaviourSettings;

/// Any signal, and a tap, turn the cell into `blockToSwap`, keeping its facing and relighting
/// at once; the other type swaps back. With `requireFacing`, the local player's tap counts
/// only from the front (within `minDotToInteract`), and a tap from elsewhere is not taken.
class BlockSwapFunction : public BlockFunction {
public:
    bool requireFacing = false;
    float minDotToInteract = 0.5f;
    uint16_t blockToSwap = 0;
    /// Decorations and data bindings of the chunk are collected again after the swap.
    bool notifyToChunkSubControl = false;

    BlockSwapFunction() = default;
    explicit BlockSwapFunction(BehaviourSettings& settings);

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
};

} // namespace palomir
