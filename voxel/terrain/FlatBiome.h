// A flat world for building.
#pragma once

#include <stdexcept>

#include "voxel/terrain/BiomeEviromentRule.h"

namespace palomir {

/// Bedrock, then sub-surface blocks up to `surfaceHeight`, the surface block on top, air above.
class FlatBiome : public BiomeEviromentRule {
public:
    int surfaceHeight = 10;
    uint16_t surfaceBlock = 0;
    uint16_t subSurfaceBlock = 0;
    uint16_t bedrockBlock = 1;

    uint16_t GetBlock(glm::ivec3 pos, int seed) const override;
    uint16_t GetBlock(glm::ivec3 pos, float perlin, int terrainHeight, int seed) const override
    {
        return 0;
    }
    bool CanGenerateTreeHere(glm::ivec3 pos) const override
    {
        throw std::logic_error("FlatBiome::CanGenerateTreeHere is not implemented");
    }
    void PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos,
                            int seed) const override;
};

} // namespace palomir
