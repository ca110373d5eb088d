// What block lighting needs of the world around a chunk.
#pragma once

#include <span>

#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

namespace palomir {

struct ChunkLight;

/// The loaded chunks as lighting sees them. The world implements it; lighting runs on the
/// main thread, synchronously inside its caller.
class LightWorld {
public:
    /// A loaded, populated chunk with both maps; `light` is null for any other.
    struct ChunkAccess {
        std::span<const CellWord> cells;
        ChunkLight* light = nullptr;
        /// The chunk has had a mesh built, or has one being built from copies: relit chunks
        /// ask for a rebuild only then.
        bool appeared = false;
    };

    virtual ~LightWorld() = default;
    /// Cells per column of the open world.
    virtual int Height() const = 0;
    /// Light value per block id (`MAX_IDS` entries): above 0 a source, 0 clear, below 0
    /// absorbing 1 + its magnitude a step.
    virtual std::span<const int> LightLevels() const = 0;
    virtual ChunkAccess Find(ChunkCoord coord) = 0;
    /// Rebuild the chunk's mesh soon; a chunk whose mesh job runs remembers the request.
    virtual void RequestRebuild(ChunkCoord coord) = 0;
};

} // namespace palomir
