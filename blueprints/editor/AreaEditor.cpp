/*
 * Applies bulk writes to the selected box and keeps the records each write returns, which Undo
 * hands back to the world newest first.
 */
#include "blueprints/editor/AreaEditor.h"

namespace palomir {

void AreaEditor::Move(glm::ivec3 d, float cameraYaw)
{
    const glm::ivec3 step = RegionSelection::TurnStep(d, cameraYaw);
    selection.points[selection.currentPoint] += step;
    if (moveMode) {
        // The same step on both corners keeps the box's size unchanged.
        selection.points[1 - selection.currentPoint] += step;
    }
}

std::vector<glm::ivec3> AreaEditor::Cells() const
{
    const glm::ivec3 lo = selection.Min();
    const glm::ivec3 hi = selection.Max();
    std::vector<glm::ivec3> cells;
    const glm::ivec3 s = selection.Size();
    cells.reserve(static_cast<size_t>(s.x) * s.y * s.z);
    // Both ends are included: corners at 0 and 6 give 7 cells on an axis.
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                cells.emplace_back(x, y, z);
            }
        }
    }
    return cells;
}

bool AreaEditor::Clear(World& world)
{
    return Record(world.FillBlock(Cells(), 0, 0, true));
}

bool AreaEditor::Fill(World& world, int blockId, bool overwrite)
{
    // Block 0 is refused here; emptying cells goes through Clear.
    if (blockId <= 0) {
        return false;
    }
    return Record(world.FillBlock(Cells(), blockId, 0, overwrite));
}

bool AreaEditor::Record(std::vector<World::BlockRecord> records)
{
    if (records.empty()) {
        return false;
    }
    histories.push_back(std::move(records));
    // An eleventh step drops the oldest, at the front; Undo takes from the back.
    if (histories.size() > MAX_HISTORY) {
        histories.pop_front();
    }
    return true;
}

bool AreaEditor::Undo(World& world)
{
    if (histories.empty()) {
        return false;
    }
    world.ReplaceBlock(histories.back());
    histories.pop_back();
    return true;
}

} // namespace palomir
