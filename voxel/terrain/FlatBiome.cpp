/*
 * Builds flat terrain in horizontal layers that depend on y alone, for a single cell or for a
 * whole chunk of 256-cell layers at once.
 */
#include "voxel/terrain/FlatBiome.h"

#include <algorithm>

namespace palomir {

uint16_t FlatBiome::GetBlock(glm::ivec3 pos, int seed) const
{
    if (pos.y > surfaceHeight) {
        return 0;
    }
    if (pos.y == surfaceHeight) {
        return surfaceBlock;
    }
    return pos.y == 0 ? bedrockBlock : subSurfaceBlock;
}

void FlatBiome::PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos, int seed) const
{
    const int height = static_cast<int>(cells.size() / 256);
    const auto layer = [&](int y) { return cells.subspan(256 * static_cast<size_t>(y), 256); };
    std::ranges::fill(layer(0), bedrockBlock);
    // With surfaceHeight 10 this fills layers 1 to 9; the min ends the loop inside a chunk lower
    // than the surface.
    for (int y = 1; y < std::min(surfaceHeight, height); ++y) {
        std::ranges::fill(layer(y), subSurfaceBlock);
    }
    if (surfaceHeight > 0 && surfaceHeight < height) {
        std::ranges::fill(layer(surfaceHeight), surfaceBlock);
    }
}

} // namespace palomir
