// The grassland, and with snow, the snowfields.
#pragma once

#include "voxel/terrain/BiomeEviromentRule.h"

namespace palomir {

/// Rolling grass over dirt and stone, sandy shores, lakes and flowers. Population uses fixed
/// heights (15 · p + 8); the query path uses the asset's heights and its lodes.
class DefaultBiome : public BiomeEviromentRule {
public:
    using BiomeEviromentRule::GetBlock;
    uint16_t GetBlock(glm::ivec3 pos, float perlin, int terrainHeight, int seed) const override;
    bool CanGenerateTreeHere(glm::ivec3 pos) const override { return true; }
    void PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos,
                            int seed) const override;

protected:
    /// Lakes freeze at the sea level and snow lies on the ground.
    bool snowy = false;

private:
    struct Column;
    uint16_t Surface(float s) const;
    uint16_t PopulationCell(const Column& c, int y, int x, int z, int seed, int seaLevel) const;
};

} // namespace palomir
