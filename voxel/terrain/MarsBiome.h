// Red rock plains, crater hills and lava.
#pragma once

#include "voxel/terrain/BiomeEviromentRule.h"

namespace palomir {

/// Rock plains whose hills rise into lava-filled craters, lava pools in the lowest ground, and
/// an ambient light of its own. Both paths use the fields below; there are no trees.
class MarsBiome : public BiomeEviromentRule {
public:
    std::vector<GradientKey> ambientColor;
    float heightScale = 1;
    uint16_t rockBlock = 0;
    uint16_t nearLavaBlock = 0;
    uint16_t highHillBlock = 0;
    uint16_t lavaBlock = 0;
    int hillThreshold = 12;
    float hillScale = 1.2f;
    int hillMaxHeight = 22;
    float hillCraterScale = 0.7f;
    int minCraterHeight = 17;
    float highHillThreshold = 18;

    /// n².
    static float ApplyFilter(float n) { return n * n; }

    std::vector<GradientKey> ambientColorOverride() const override { return ambientColor; }
    using BiomeEviromentRule::GetBlock;
    uint16_t GetBlock(glm::ivec3 pos, float perlin, int terrainHeight, int seed) const override;
    float PerlinValue(float x, float z, int seed) const override;
    bool CanGenerateTreeHere(glm::ivec3 pos) const override { return false; }
    void PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos,
                            int seed) const override;

private:
    struct Column;
    Column MakeColumn(int x, int z, int seed) const;
    uint16_t Cell(const Column& c, int y) const;
};

} // namespace palomir
