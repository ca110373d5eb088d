/*
 * Moves a fixed pool of box colliders onto the blocks around a character. Creation makes the
 * colliders disabled and subscribes to block changes, which only raise a dirty flag. The physics
 * step compares the character's cell with the last one and rebuilds when it differs or the flag is
 * up. A rebuild collects candidate cells, has CharacterBoxes turn them into boxes and writes those
 * to the pool.
 */
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <cmath>

#include "foundation/hub/SignalHub.h"
#include "foundation/math/CommonMath.h"
#include "platform/Physics.h"
#include "voxel/collision/CharacterBoxes.h"
#include "voxel/collision/NearbyBlocks.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

// The pool's cell is taken half a unit above the feet, so a character standing on a block
// counts as in the cell above it.
constexpr float CELL_PROBE_HEIGHT = 0.5f;

} // namespace

void BlockbaseColliderSystem::OnCreate()
{
    colliderHolder =
        SceneObject::Create(Owner().Name() + " Collider Holder", {}, [&](SceneObject& holder) {
            holder.SetLayer(layer);
            // The number made here is also the budget that Rebuild passes on, so the boxes never
            // outnumber the colliders.
            for (int i = 0; i < CharacterBoxes::DEFAULT_BUDGET; ++i) {
                auto& box = holder.AddComponent<BoxCollider>();
                box.SetEnabled(false);
                colliders.emplace_back(box);
            }
        });
    SignalHub::OnBlockUpdate().Subscribe(*this, [this](glm::vec3 changed) {
        if (CharacterBoxes::IsNear(GetTransform().Position(), changed)) {
            isDataDirty = true;
        }
    });
}

void BlockbaseColliderSystem::OnEnable()
{
    if (colliderHolder) {
        colliderHolder->SetActive(true);
    }
    // The character may return in the cell it left, where lastPos still matches, so the flag
    // forces a rebuild.
    isDataDirty = true;
}

void BlockbaseColliderSystem::OnDisable()
{
    if (colliderHolder) {
        colliderHolder->SetActive(false);
    }
}

void BlockbaseColliderSystem::OnDestroy()
{
    if (colliderHolder) {
        colliderHolder->Destroy();
    }
}

void BlockbaseColliderSystem::OnPhysicsStep()
{
    const World* world = World::Instance();
    // Returning before the flag is cleared keeps the rebuild pending until there is a world with
    // block types.
    if (!world || !world->blocktypes) {
        return;
    }
    const glm::vec3 probe = GetTransform().Position() + glm::vec3(0, CELL_PROBE_HEIGHT, 0);
    const glm::ivec3 cell = CommonMath::FloorToInt(probe);
    if (cell == lastPos && !isDataDirty) {
        return;
    }
    isDataDirty = false;
    lastPos = cell;
    Rebuild(cell);
}

// Dereferences the world and its block types unchecked, relying on the test in OnPhysicsStep.
void BlockbaseColliderSystem::Rebuild(glm::ivec3 cell)
{
    const float radius = controller ? controller->Radius() : 0.5f;
    const float height = controller ? controller->Height() : 2.0f;
    // Odd by construction, so the columns centre on the character: radius 0.5 gives 3, radius 1.2
    // gives 5.
    const int width = 2 * static_cast<int>(std::ceil(radius)) + 1;
    const int rows = static_cast<int>(std::floor(height)) + 1;
    const int chunkHeight = VoxelData::ChunkHeight();
    const auto candidates = NearbyBlocks::Collect(cell, width, rows, chunkHeight);
    const World& world = *World::Instance();
    const auto lookup = [&world](glm::ivec3 q) -> std::optional<CellWord> {
        const Chunk* chunk = world.GetChunkFromVector3(glm::vec3(q));
        // An unloaded chunk answers "nothing", which Place skips, instead of being read as a cell.
        if (!chunk) {
            return std::nullopt;
        }
        return World::GetBlockInfo(q);
    };
    const auto boxes = CharacterBoxes::Place(candidates, chunkHeight, lookup, *world.blocktypes,
                                             static_cast<int>(colliders.size()));
    usedBoxes = static_cast<int>(boxes.size());
    // Runs over the whole pool, so that colliders left from a larger rebuild are switched off.
    for (size_t i = 0; i < colliders.size(); ++i) {
        BoxCollider& box = *colliders[i];
        if (i < boxes.size()) {
            box.SetCenter(boxes[i].center);
            box.SetSize(boxes[i].size);
            box.SetEnabled(true);
        } else {
            box.SetEnabled(false);
        }
    }
}

} // namespace palomir
