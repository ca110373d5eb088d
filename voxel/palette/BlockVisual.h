// A block type's decoration: scene objects shown beside its meshed cells.
#pragma once

#include "platform/Ref.h"

#include <span>
#include <vector>

namespace palomir {

class ChunkSubControl;
class SceneObject;

/// A shared, read-only asset named by a block type. While its chunk is near the player, the
/// chunk's host asks it to build the objects of its cells. Main thread only.
class BlockVisual {
public:
    virtual ~BlockVisual() = default;

    /// Builds the objects for `blocksPos` (cell indexes within the host's chunk, ascending) as
    /// children of the host's object, in chunk-local coordinates, and appends every object it
    /// makes to `visualObjects`, which the host destroys on its next repaint.
    virtual void OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                                std::span<const int> blocksPos) const = 0;
};

} // namespace palomir
