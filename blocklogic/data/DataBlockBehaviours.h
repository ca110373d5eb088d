// The behaviours, data bindings and decorations of data blocks, courses and decorations.
#pragma once

namespace palomir {

class BlockFunctionBinder;

/// Adds to the game's binder what signs, hints, keywords, checkpoints, milestones, gift boxes,
/// run timers, aquariums and screens need.
class DataBlockBehaviours {
public:
    static void AddTo(BlockFunctionBinder& binder);
};

} // namespace palomir
