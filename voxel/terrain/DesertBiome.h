// Dunes, oases and rocky hills.
#pragma once

#include <stdexcept>

#include "voxel/terrain/BiomeEviromentRule.h"

namespace palomir {

/// Sand dunes with oases of water and grass blades, cactus columns on a 6 × 6 lattice, and
/// stone hills. Population uses fixed scales; the query path reads the fields below.
class DesertBiome : public BiomeEviromentRule {
public:
    float noise2Scale = 1;
    float noise3Scale = 2;
    float highHillThreshold = 0.5f;
    float hillSmooth = 0.5f;
    /// Written modulo 256 by both paths.
    uint16_t catusBlock = 0;

    /// floor(15·v) + 8, fixed.
    int NoiseToTerrainHeight(float v) const override;
    /// (1.3·n)².
    static float ApplyFilter(float n);
    static bool IsPlantNearby(int x, int z) { return (x / 3) % 2 == 0 && (z / 3) % 2 == 0; }
    static bool IsMidOfPlant(int x, int z) { return x % 3 == 1 && z % 3 == 1; }

    using BiomeEviromentRule::GetBlock;
    uint16_t GetBlock(glm::ivec3 pos, float perlin, int terrainHeight, int seed) const override;
    float PerlinValue(float x, float z, int seed) const override;
    float TempPerlin(float v) const override { return v; }
    bool CanGenerateTreeHere(glm::ivec3 pos) const override
    {
        throw std::logic_error("DesertBiome::CanGenerateTreeHere is not implemented");
    }
    void PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos,
                            int seed) const override;

private:
    struct Scales;
    struct Column;
    Column MakeColumn(int x, int z, float p, int seed, const Scales& scales) const;
    uint16_t Cell(const Column& c, int y, bool query) const;
};

} // namespace palomir
