/*
 * Finds the bytes stored for a block cell by its chunk coordinate and an index inside that chunk.
 * Reads go to the chunk's ChunkSubControl and writes through WorldState, so both rely on the same
 * numbering.
 */
#include "blocklogic/data/BlockMeta.h"

#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "storage/world/WorldState.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

constexpr int CHUNK_SIDE = 16;
constexpr int LAYER = CHUNK_SIDE * CHUNK_SIDE;

int FloorDiv(int v, int d)
{
    // Plain division rounds toward zero and would put cells -1 and 1 in the same chunk; here, with
    // 16, -1 gives -1 and -17 gives -2.
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

} // namespace

ChunkCoord BlockMeta::CoordOf(glm::ivec3 cell)
{
    return ChunkCoord{FloorDiv(cell.x, CHUNK_SIDE), FloorDiv(cell.z, CHUNK_SIDE)};
}

uint16_t BlockMeta::IndexOf(glm::ivec3 cell)
{
    const int x = cell.x - FloorDiv(cell.x, CHUNK_SIDE) * CHUNK_SIDE;
    const int z = cell.z - FloorDiv(cell.z, CHUNK_SIDE) * CHUNK_SIDE;
    // Cell (-1, 2, 5) lies at x 15, z 5 in its chunk: 5 + 16 * 15 + 256 * 2 = 757.
    return static_cast<uint16_t>(z + CHUNK_SIDE * x + LAYER * cell.y);
}

const BlockMeta::Bytes* BlockMeta::Read(const Chunk* chunk, glm::ivec3 cell)
{
    const ChunkSubControl* host = chunk ? chunk->SubControl() : nullptr;
    if (!host) {
        return nullptr;
    }
    const Bytes* bytes = host->GetBlockMeta(IndexOf(cell));
    // Callers can thus read the first byte after a null check alone.
    return bytes && !bytes->empty() ? bytes : nullptr;
}

const BlockMeta::Bytes* BlockMeta::Read(glm::ivec3 cell)
{
    return Read(World::GetBlockChunk(cell), cell);
}

void BlockMeta::Write(glm::ivec3 cell, std::span<const uint8_t> bytes)
{
    WorldState::OnMetaDataChanged(CoordOf(cell), IndexOf(cell), bytes);
}

bool BlockMeta::IsLocalPlayer(const NeoMovingModule& module)
{
    const Player* player = Player::Instance();
    return player && player->movingModule.Get() == &module;
}

} // namespace palomir
