/*
 * Passes interaction and destruction on to the behaviours at other cells. Both paths open a
 * VisitScope for their own cell, work out each target from the facing, skip targets already
 * visited and call the rest without an interactor. The list of visited cells is shared by all
 * redirectors and lives until the outermost call returns.
 */
#include "blocklogic/multicell/InteractRedirector.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockEdits.h"
#include "voxel/palette/VertData.h"

#include <algorithm>

namespace palomir {

namespace {

/// The cells one outermost redirected call has passed through. Redirectors aimed at each
/// other would otherwise call each other for ever.
class VisitScope {
public:
    // The outermost scope is the one that finds the list empty, which has to be tested before this
    // cell is added.
    explicit VisitScope(glm::ivec3 cell) : outermost(Visited().empty())
    {
        auto& visited = Visited();
        first = std::find(visited.begin(), visited.end(), cell) == visited.end();
        if (first) {
            visited.push_back(cell);
        }
    }
    ~VisitScope()
    {
        // Nested scopes leave their cells in the list, so later targets of the outer call still
        // see them. Clearing at the end lets the next call start afresh.
        if (outermost) {
            Visited().clear();
        }
    }
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;

    bool First() const { return first; }
    static bool Seen(glm::ivec3 cell)
    {
        const auto& visited = Visited();
        return std::find(visited.begin(), visited.end(), cell) != visited.end();
    }

private:
    static std::vector<glm::ivec3>& Visited()
    {
        static std::vector<glm::ivec3> visited;
        return visited;
    }

    bool outermost = false;
    bool first = false;
};

} // namespace

InteractRedirector::InteractRedirector(BehaviourSettings& settings)
    : offsets(settings.Offsets("offsets", 1)), isDirectional(settings.Bool("isDirectional", false))
{}

glm::ivec3 InteractRedirector::Target(glm::ivec3 pos, glm::ivec3 offset, int facing) const
{
    return pos + (isDirectional ? VertData::RotateOffset(offset, facing) : offset);
}

bool InteractRedirector::Interact(Chunk*, glm::ivec3 blockPos, SignalType signal, IInteractor*)
{
    const VisitScope scope(blockPos);
    if (!scope.First()) {
        return true;
    }
    const int facing = BlockEdits::Facing(blockPos);
    for (const glm::ivec3& offset : offsets) {
        const glm::ivec3 target = Target(blockPos, offset, facing);
        // With redirectors at (0, 0, 0) and (0, 1, 0) aimed at each other, the first records
        // itself and calls the second, which finds the first already seen, skips it and returns.
        if (VisitScope::Seen(target)) {
            continue;
        }
        if (BlockFunction* behaviour = BlockEdits::BehaviourAt(target)) {
            behaviour->Interact(target, signal, nullptr);
        }
    }
    return true;
}

bool InteractRedirector::OnDestruct(Chunk*, glm::ivec3 blockPos, int dir, IInteractor*)
{
    const VisitScope scope(blockPos);
    if (!scope.First()) {
        return true;
    }
    // Resolved before forwarding because the target receives the same dir; a directional target
    // given a real facing does not look up its own.
    if (dir == -1 && isDirectional) {
        dir = BlockEdits::Facing(blockPos);
    }
    for (const glm::ivec3& offset : offsets) {
        const glm::ivec3 target = Target(blockPos, offset, dir);
        if (VisitScope::Seen(target)) {
            continue;
        }
        if (BlockFunction* behaviour = BlockEdits::BehaviourAt(target)) {
            behaviour->OnDestruct(target, dir, nullptr);
        }
    }
    return true;
}

bool InteractRedirector::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor*)
{
    // The chunk can be null because the overload called here never uses it.
    return Interact(nullptr, blockPos, signal, nullptr);
}

bool InteractRedirector::OnDestruct(glm::ivec3 blockPos, int dir, IInteractor*)
{
    return OnDestruct(nullptr, blockPos, dir, nullptr);
}

} // namespace palomir
