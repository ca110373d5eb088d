/*
 * Keeps a fixed pool of box colliders on the blocks around a body that moves and turns. OnStart
 * sizes the cell buffer and creates the pool on a separate holder object. On each physics step
 * with a ready world, Refresh turns the check points into world cells, has CharacterBoxes::Place
 * choose boxes for them and writes the result into the pool.
 */
#include "actors/vehicles/CustomizableBlockbaseColliderSystem.h"

#include "foundation/math/CommonMath.h"
#include "platform/Jobs.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "voxel/collision/CharacterBoxes.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

#include <cmath>

namespace palomir {

namespace {

/// The body's cell is taken half a unit above its origin, as a character's is.
constexpr float CELL_PROBE_HEIGHT = 0.5f;
constexpr double MILLIS = 1000.0;

} // namespace

void CustomizableBlockbaseColliderSystem::CollectBlockNearbyJob::Execute(int index) const
{
    const auto k = static_cast<size_t>(index);
    // Only the check point is rotated; the offset is added along world axes. Point (1,0,0) turned
    // 45 degrees about y becomes about (0.71,0,-0.71), so with no offset and position (10,5,3) it
    // rounds to cell (11,5,2). Each index writes its own slot alone, which lets batches run in
    // parallel.
    globalCheckpoints[k] = CommonMath::RoundToInt(rotation * localCheckPoints[k] + offsetDirection +
                                                  glm::vec3(position));
}

void CustomizableBlockbaseColliderSystem::OnStart()
{
    localCheckPoints = checkPoints;
    globalCheckpoints.assign(localCheckPoints.size(), glm::ivec3(0));
    // With no parent, the holder does not turn with the body, so the boxes stay aligned with the
    // block grid.
    colliderHolder =
        SceneObject::Create(Owner().Name() + " Collider Holder", {}, [&](SceneObject& holder) {
            holder.SetLayer(layer);
            for (int i = 0; i < collderBudget; ++i) {
                auto& box = holder.AddComponent<BoxCollider>();
                box.SetEnabled(false);
                colliders.emplace_back(box);
            }
        });
}

void CustomizableBlockbaseColliderSystem::OnDestroy()
{
    // The holder exists only once OnStart has run.
    if (colliderHolder) {
        colliderHolder->Destroy();
    }
}

void CustomizableBlockbaseColliderSystem::OnPhysicsStep()
{
    // The body may turn without changing cell, so the pool follows it every step.
    if (World::IsWorldReady()) {
        Refresh();
    }
}

void CustomizableBlockbaseColliderSystem::Refresh()
{
    const double started = Clock::RealTime();
    const glm::vec3 probe = GetTransform().Position() + glm::vec3(0.0f, CELL_PROBE_HEIGHT, 0.0f);
    CollectBlockNearbyJob job;
    job.localCheckPoints = localCheckPoints;
    job.rotation = GetTransform().Rotation();
    // Floor, not truncation, keeps negative coordinates right: -0.5 belongs to cell -1, not 0.
    job.position = glm::ivec3(glm::floor(probe));
    job.offsetDirection = direction;
    job.globalCheckpoints = globalCheckpoints;
    // The cells are read just below, so this relies on the call returning only after every batch
    // has finished.
    Jobs::RunParallel(static_cast<int>(localCheckPoints.size()), BATCH, [&job](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            job.Execute(i);
        }
    });
    const World& world = *World::Instance();
    const auto lookup = [&world](glm::ivec3 q) -> std::optional<CellWord> {
        // An empty result marks a cell with no chunk, which keeps it distinct from a cell that has
        // block data.
        if (!world.GetChunkFromVector3(glm::vec3(q))) {
            return std::nullopt;
        }
        return World::GetBlockInfo(q);
    };
    const auto boxes = world.blocktypes
                           ? CharacterBoxes::Place(globalCheckpoints, VoxelData::ChunkHeight(),
                                                   lookup, *world.blocktypes, collderBudget)
                           : std::vector<CharacterBoxes::Box>();
    usedBoxes = static_cast<int>(boxes.size());
    // Visits the whole pool so that boxes left from the last step are switched off: with 4 boxes
    // and 10 colliders, 0 to 3 are placed and 4 to 9 disabled. Without block types the list is
    // empty and all are disabled.
    for (size_t i = 0; i < colliders.size(); ++i) {
        BoxCollider* box = colliders[i].Get();
        if (!box) {
            continue;
        }
        if (i < boxes.size()) {
            box->SetCenter(boxes[i].center);
            box->SetSize(boxes[i].size);
            box->SetEnabled(true);
        } else {
            box->SetEnabled(false);
        }
    }
    Log::Debug("Collider Time: {}ms", (Clock::RealTime() - started) * MILLIS);
}

} // namespace palomir
