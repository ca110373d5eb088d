/*
 * Answers movement's questions about cells from the live world through one shared object without
 * state. The world instance is looked up on each call, so nothing is kept from an earlier world,
 * and each method has its own reply when there is none: not ready, no type, open.
 */
#include "actors/movement/CellQuery.h"

#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

bool InsideWorld(glm::ivec3 cell)
{
    return cell.x >= 0 && cell.z >= 0 && cell.x < VoxelData::WorldSizeInVoxels &&
           cell.z < VoxelData::WorldSizeInVoxels && cell.y >= 0 &&
           cell.y < VoxelData::ChunkHeight();
}

class WorldCellQuery final : public CellQuery {
public:
    bool IsReadyAt(glm::vec3 position) const override
    {
        const World* world = World::Instance();
        if (!world || !World::IsWorldReady()) {
            return false;
        }
        const Chunk* chunk = world->GetChunkFromVector3(position);
        return chunk && chunk->IsVoxelMapPopulated();
    }
    const BlockType* TypeAt(glm::ivec3 cell) const override
    {
        const World* world = World::Instance();
        if (!world || !world->blocktypes || !InsideWorld(cell)) {
            return nullptr;
        }
        return &world->blocktypes->GetBlockSafe(world->GetBlockId(cell));
    }
    bool IsOpen(glm::ivec3 cell) const override
    {
        const World* world = World::Instance();
        // Without a world every cell counts as open, so an open cell alone does not prove that the
        // world is there; IsReadyAt does.
        return !world || !world->CheckForVoxel(glm::vec3(cell));
    }
};

} // namespace

const CellQuery& CellQuery::OfWorld()
{
    static const WorldCellQuery query;
    return query;
}

} // namespace palomir
