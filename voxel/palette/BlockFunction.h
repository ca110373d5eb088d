// A block's behaviour: what a cell of its type does when placed, tapped, destroyed, stepped on
// or reached by a signal.
#pragma once

#include "voxel/palette/SignalType.h"

#include <glm/vec3.hpp>

namespace palomir {

class Chunk;
class NeoMovingModule;

/// A shared, read-only asset: one instance serves every cell of every block type that names
/// it, so it keeps no state of its own per cell (per-cell data lives in the cell's metadata).
/// The rest of the game calls the overloads without a chunk; a behaviour that needs the chunk
/// looks it up and forwards to its chunk overload. `dir` is the cell's facing 0-3, or -1 to
/// read it from the world. Main thread only.
class BlockFunction {
public:
    virtual ~BlockFunction() = default;

    /// Asks the stepping detector to call `OnStepOn` every physics step while a character
    /// stays on the cell.
    virtual bool IsRepeat() const { return false; }
    virtual void OnPlace(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) {}
    virtual bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                          IInteractor* interactor)
    {
        return false;
    }
    virtual bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor)
    {
        return false;
    }
    /// A tap or a signal; true when a tap is consumed (nothing is placed against the cell).
    virtual bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
    {
        return false;
    }
    virtual bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) { return false; }
    virtual bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) { return false; }
    /// Constant per behaviour: a tap on the cell counts as a tap on the cell this far away,
    /// turned by the cell's facing.
    virtual glm::ivec3 OffsetHitbox() const { return glm::ivec3(0); }
};

} // namespace palomir
