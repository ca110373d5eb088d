/*
 * Places free objects in the world and keeps each one matched to a single cell word in storage.
 * Spawning writes the word at once, while restoring from a cell only reads it. A move clears the
 * old cell, marks the object dirty and leaves its index at NOT_STORED; the chunk and cell are
 * worked out again when somebody asks. The new word is then written by the manager, or by
 * OnDestroy if the object goes before that. All writes made here use lastChunkCoord, so it must
 * belong to the index being written.
 */
#include "voxel/world/ChunkParasite.h"

#include "platform/Log.h"
#include "storage/world/WorldState.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkParasiteDefine.h"
#include "voxel/world/ChunkParasiteManager.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr int PITCH_SHIFT = 11;
constexpr int YAW_SHIFT = 13;
constexpr int PITCH_MASK = 3;
constexpr int YAW_MASK = 7;
constexpr int STEP_DEGREES = 45;
constexpr int LOWEST_PITCH = -90;
constexpr int LAST_CHUNK_CELL = 15;

/// Pitch codes by the rounded pitch: below −67 looks down, then −45, level, and up.
int PitchCode(int pitch)
{
    if (pitch < -67) {
        return 0;
    }
    if (pitch < -22) {
        return 1;
    }
    return pitch < 23 ? 2 : 3;
}

} // namespace

// The reverse of ToData. Word 22273 is id 1793 + (2 << 11) + (2 << 13): pitch code 2 gives 2 * 45
// − 90 = 0 and yaw code 2 gives 90.
glm::vec3 ChunkParasite::EulerOfWord(CellWord word)
{
    const int pitch = ((word >> PITCH_SHIFT) & PITCH_MASK) * STEP_DEGREES + LOWEST_PITCH;
    const int yaw = ((word >> YAW_SHIFT) & YAW_MASK) * STEP_DEGREES;
    return {static_cast<float>(pitch), static_cast<float>(yaw), 0.0f};
}

ChunkParasite* ChunkParasite::Instantiate(int templateIndex)
{
    const SceneObject::Template* templ = ChunkParasiteDefine::Global().GetParasite(templateIndex);
    if (!templ) {
        // A kind this version does not know: a loaded cell of it is kept for a version that does.
        return nullptr;
    }
    Ref<SceneObject> object = SceneObject::Instantiate(*templ);
    ChunkParasite* parasite = object ? object->GetComponent<ChunkParasite>() : nullptr;
    if (!parasite) {
        Log::Error("Free object template {} makes no free object", templateIndex);
        // The copy already exists in the scene, so it has to be destroyed here or it would stay
        // without an owner.
        if (object) {
            object->Destroy();
        }
        return nullptr;
    }
    parasite->selfId = templateIndex;
    return parasite;
}

ChunkParasite* ChunkParasite::Spawn(int templateIndex, glm::vec3 position, glm::vec3 eulerDegrees)
{
    ChunkParasite* parasite = Instantiate(templateIndex);
    if (!parasite) {
        return nullptr;
    }
    SceneObject& object = parasite->Owner();
    object.GetTransform().SetPositionAndRotation(position, EulerToQuat(eulerDegrees));
    object.SetActive(true);
    parasite->isDirtyOnData = false;
    // ReCalculateData returns early for any other index, and the word would then go to a cell that
    // was not computed from this position.
    parasite->lastBlockIndex = NOT_STORED;
    parasite->ReCalculateData();
    parasite->StoreWord(parasite->lastBlockIndex, parasite->ToData());
    parasite->Ready();
    return parasite;
}

ChunkParasite* ChunkParasite::InstantiateFromInfo(uint32_t info, const Chunk& chunk)
{
    // The low half is the word and the high half the cell index, so the index has to fit in 16
    // bits.
    const auto word = static_cast<CellWord>(info & 0xFFFF);
    const int index = static_cast<int>(info >> 16);
    ChunkParasite* parasite = Instantiate(Cell::RawId(word) - Cell::PARASITE_ID);
    if (!parasite) {
        return nullptr;
    }
    SceneObject& object = parasite->Owner();
    object.GetTransform().SetPositionAndRotation(glm::vec3(chunk.ToGlobalPoint(index)),
                                                 EulerToQuat(EulerOfWord(word)));
    parasite->lastBlockIndex = index;
    parasite->isDirtyOnData = false;
    parasite->lastChunkCoord = chunk.Coord();
    parasite->Ready();
    return parasite;
}

void ChunkParasite::Ready()
{
    if (ChunkParasiteManager* manager = ChunkParasiteManager::Instance()) {
        manager->Add(*this);
    }
    isReady = true;
    OnReady();
}

ChunkCoord ChunkParasite::CurrentChunkCoord()
{
    ReCalculateData();
    return lastChunkCoord;
}

void ChunkParasite::ReCalculateData()
{
    // A stored index is trusted until MarkAsMoved or StopRecordState resets it, so changing the
    // transform alone does not change the cell.
    if (lastBlockIndex != NOT_STORED) {
        return;
    }
    const glm::vec3 p = Owner().GetTransform().Position();
    // With chunks 16 wide, position (35.2, 64.6, 18.0) gives cell (35, 65, 18), chunk (2, 1) and
    // local cell (3, 65, 2).
    const glm::ivec3 cell{static_cast<int>(std::floor(p.x)),
                          static_cast<int>(std::floor(p.y + 0.5f)),
                          static_cast<int>(std::floor(p.z))};
    lastChunkCoord = ChunkCoord(cell.x / CellIndex::WIDTH, cell.z / CellIndex::WIDTH);
    // Above or below the column (a vehicle flying high, one fallen through) the object is kept
    // in the column's end cells rather than at an index outside the chunk.
    const glm::ivec3 local{std::clamp(cell.x - lastChunkCoord.Origin().x, 0, LAST_CHUNK_CELL),
                           std::clamp(cell.y, 1, VoxelData::ChunkHeight() - 1),
                           std::clamp(cell.z - lastChunkCoord.Origin().z, 0, LAST_CHUNK_CELL)};
    lastBlockIndex = CellIndex::ConvertTo1DIndex(local);
}

CellWord ChunkParasite::ToData() const
{
    const glm::vec3 euler = Owner().GetTransform().EulerAngles();
    const int ex = static_cast<int>(std::nearbyint(euler.x));
    const int ey = static_cast<int>(std::nearbyint(euler.y));
    constexpr int HALF_TURN_AND_ONE = 181;
    constexpr int FULL_TURN = 360;
    // Angles above 180 become negative, as PitchCode expects: 315 turns into −45.
    const int pitch = ex < HALF_TURN_AND_ONE ? ex : ex - FULL_TURN;
    // Yaw is cut down to a whole step, not rounded: 100 gives 2 (90°), 359 gives 7 (315°). The
    // remainder turns 360 back into 0.
    const int yaw = (ey / STEP_DEGREES) % 8;
    return static_cast<CellWord>(SerializeId() | (PitchCode(pitch) << PITCH_SHIFT) |
                                 (yaw << YAW_SHIFT));
}

void ChunkParasite::StoreWord(int index, CellWord word) const
{
    WorldState::OnBlockDataChanged(lastChunkCoord, index, word);
    WorldState::MarkAsDirty();
}

void ChunkParasite::Despawn()
{
    ReCalculateData();
    StoreWord(lastBlockIndex, Cell::CHANGED_ZERO);
    // With the index recomputed and this flag off, OnDestroy does not write the object back into
    // the cell just cleared.
    isReady = false;
    Owner().Destroy();
}

void ChunkParasite::MarkAsMoved()
{
    isDirtyOnData = true;
    if (lastBlockIndex != NOT_STORED) {
        // Must run before the index is reset, while the index and lastChunkCoord still name the
        // old cell. Further calls skip this until a new cell has been computed.
        StoreWord(lastBlockIndex, Cell::CHANGED_ZERO);
        lastBlockIndex = NOT_STORED;
    }
}

void ChunkParasite::StopRecordState()
{
    // With the flag off, neither the manager nor OnDestroy writes this object until MarkAsMoved
    // sets it again.
    isDirtyOnData = false;
    lastBlockIndex = NOT_STORED;
}

void ChunkParasite::OnDestroy()
{
    if (ChunkParasiteManager* manager = ChunkParasiteManager::Instance()) {
        manager->Remove(*this);
    }
    // Covers an object that moved and is destroyed before any commit or chunk removal computed its
    // new cell; without this its old cell is cleared and no new one written.
    if (isReady && lastBlockIndex == NOT_STORED && isDirtyOnData) {
        ReCalculateData();
        StoreWord(lastBlockIndex, ToData());
    }
}

} // namespace palomir
