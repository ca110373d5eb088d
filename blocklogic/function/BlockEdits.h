// What behaviours read and write of the open world.
#pragma once

#include "voxel/palette/SignalType.h"

#include <glm/vec3.hpp>

namespace palomir {

class BlockFunction;

/// Cell writes go through the chunk that holds the cell, also when it is a neighbour of the
/// behaviour's own chunk. A cell whose chunk is not loaded or not yet filled, or that lies
/// outside the world or its height, is skipped: nothing is written there. Main thread only.
class BlockEdits {
public:
    /// `Chunk::EditBlock`; false when skipped or refused.
    static bool Edit(glm::ivec3 cell, int id, int facing, bool relightNow, bool allowReplace);
    /// `Chunk::EditBlockKeepDirection`; false when skipped or refused.
    static bool EditKeepDirection(glm::ivec3 cell, int id, bool relightNow);
    /// The facing 0-3 stored in the cell.
    static int Facing(glm::ivec3 cell);
    /// The behaviour of the block at a cell, or nullptr.
    static BlockFunction* BehaviourAt(glm::ivec3 cell);
    /// The interactor is the world's local player.
    static bool IsLocalPlayer(const IInteractor* interactor);
    /// The current camera stands on the front side of a cell with facing `facing`: the
    /// direction from the camera to the cell's corner, against the cell's backward direction,
    /// gives at least `minDot`. False without a camera.
    static bool FacesCamera(glm::ivec3 cell, int facing, float minDot);
};

} // namespace palomir
