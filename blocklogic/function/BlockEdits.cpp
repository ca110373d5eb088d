/*
 * Gives behaviours static access to the open world by absolute cell, with no state of its own.
 * Both writes look up the cell's chunk through FilledChunk and turn its absence into false, while
 * the reads ask World directly.
 */
#include "blocklogic/function/BlockEdits.h"

#include "platform/Render.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/VertData.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <cmath>

namespace palomir {

namespace {

constexpr float MIN_LENGTH = 1e-5f;

Chunk* FilledChunk(glm::ivec3 cell)
{
    Chunk* chunk = World::GetBlockChunk(cell);
    return chunk && chunk->IsVoxelMapPopulated() ? chunk : nullptr;
}

} // namespace

// Keeps the low two bits of `facing`, so 5 is stored as 1 and -1 as 3.
bool BlockEdits::Edit(glm::ivec3 cell, int id, int facing, bool relightNow, bool allowReplace)
{
    Chunk* chunk = FilledChunk(cell);
    return chunk && chunk->EditBlock(glm::vec3(cell), id, static_cast<uint8_t>(facing & 3),
                                     relightNow, allowReplace) != 0;
}

bool BlockEdits::EditKeepDirection(glm::ivec3 cell, int id, bool relightNow)
{
    Chunk* chunk = FilledChunk(cell);
    return chunk && chunk->EditBlockKeepDirection(glm::vec3(cell), id, relightNow) != 0;
}

int BlockEdits::Facing(glm::ivec3 cell)
{
    return World::GetBlockDirection(cell) & 3;
}

BlockFunction* BlockEdits::BehaviourAt(glm::ivec3 cell)
{
    const BlockType* type = World::GetBlockType(cell);
    return type ? type->blockFunction.get() : nullptr;
}

// Compares identity, and the null test keeps a missing interactor from matching a missing local
// player.
bool BlockEdits::IsLocalPlayer(const IInteractor* interactor)
{
    return interactor && interactor == World::LocalPlayer();
}

bool BlockEdits::FacesCamera(glm::ivec3 cell, int facing, float minDot)
{
    const Camera* camera = Camera::Main();
    if (!camera) {
        return false;
    }
    glm::vec3 v = glm::vec3(cell) - camera->GetTransform().Position();
    const float length = std::sqrt(glm::dot(v, v));
    // A camera almost exactly at the corner has no usable direction. The zero vector then makes
    // the dot product 0, so the answer depends on whether `minDot` is above 0.
    v = length > MIN_LENGTH ? v / length : glm::vec3(0.0f);
    const glm::vec3 back =
        VertData::EULER_DIRECTIONS[static_cast<size_t>(facing & 3)] * glm::vec3(0.0f, 0.0f, -1.0f);
    return glm::dot(v, back) >= minDot;
}

} // namespace palomir
