// What the area editor does to the world, apart from its looks.
#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "blueprints/capture/RegionSelection.h"
#include "voxel/world/World.h"

namespace palomir {

/// A box of cells to work on at once: its corners move a cell at a time relative to the
/// camera (in move mode the whole box moves); "clear" empties every cell of it in the open
/// world and "fill" writes a chosen block into it. Each clear or fill that changed something is
/// a step of an undo history of `MAX_HISTORY`
/// steps, and undo puts the newest step's cells back as they were. The history lives as long
/// as the editor. Main thread only.
class AreaEditor {
public:
    static constexpr size_t MAX_HISTORY = 10;

    RegionSelection selection;
    bool moveMode = false;

    /// A 7 × 7 × 7 box around the player.
    void Open(glm::vec3 playerPosition) { selection.Open(playerPosition); }
    /// Moves the current corner, or in move mode both, by the step entered on the screen.
    /// There is no height limit and no limit on the box's size.
    void Move(glm::ivec3 d, float cameraYaw);
    /// Every cell of the box in order, x outermost, then y, then z.
    std::vector<glm::ivec3> Cells() const;

    /// Empties the box's cells in loaded chunks; a clear that wrote nothing adds no step.
    /// True when a step was added.
    bool Clear(World& world);
    /// Writes a block into the box's cells in loaded chunks, over what is there when
    /// `overwrite`, else into the empty cells only; a step of the same history as a clear.
    bool Fill(World& world, int blockId, bool overwrite);
    /// Puts the newest step back; false when there is none.
    bool Undo(World& world);
    size_t HistorySize() const { return histories.size(); }

private:
    bool Record(std::vector<World::BlockRecord> records);

    std::deque<std::vector<World::BlockRecord>> histories;
};

} // namespace palomir
