#include "voxel/world/WorldLight.h"

#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {

int WorldLight::Height() const
{
    return VoxelData::ChunkHeight();
}

std::span<const int> WorldLight::LightLevels() const
{
    return World::Blocktypes().LightLevels();
}

LightWorld::ChunkAccess WorldLight::Find(ChunkCoord coord)
{
    Chunk* chunk = World::LookupChunk(coord);
    if (!chunk || chunk->HaveBeenDestroyed() || !chunk->IsVoxelMapPopulated() ||
        !chunk->HasMaps()) {
        return {};
    }
    // A chunk whose first mesh job runs has copied its light already: light arriving now must
    // bring a rebuild too, or the first mesh would stay without it.
    return ChunkAccess{chunk->Cells(), &chunk->Light(),
                       chunk->IsAppeared() || chunk->IsMeshJobRunning()};
}

void WorldLight::RequestRebuild(ChunkCoord coord)
{
    if (Chunk* chunk = World::LookupChunk(coord); chunk && !chunk->HaveBeenDestroyed()) {
        chunk->UpdateChunk(true, true);
    }
}

} // namespace palomir
