/*
 * Holds the common parts of a biome rule: terrain height from noise, sea level, light colour and
 * tree lookup by id. A block query above the bedrock row samples the noise at x and z, levels the
 * shore band, turns that into a height and passes it on to the overload that picks the block.
 */
#include "voxel/terrain/BiomeEviromentRule.h"

#include <cmath>

#include "blueprints/model/BluePrint.h"
#include "platform/Render.h"
#include "voxel/terrain/TerrainNoise.h"

namespace palomir {
namespace {

constexpr float SEA_FRACTION = 0.4f;
constexpr float SHORE_LOW = 0.3f;
constexpr float SHORE_HIGH = 0.4f;

} // namespace

void BiomeEviromentRule::ApplyRule(std::span<const std::shared_ptr<Material>> chunkMaterials) const
{
    if (!chunkMaterials.empty() && chunkMaterials.front()) {
        chunkMaterials.front()->SetColor("uLightColor", lightColorOverride);
    }
}

int BiomeEviromentRule::SeaLevel() const
{
    return solidGroundHeight +
           static_cast<int>(std::floor(SEA_FRACTION * static_cast<float>(baseTerrainHeight)));
}

int BiomeEviromentRule::NoiseToTerrainHeight(float v) const
{
    return solidGroundHeight +
           static_cast<int>(std::floor(static_cast<float>(baseTerrainHeight) * v));
}

uint16_t BiomeEviromentRule::GetBlock(glm::ivec3 pos, int seed) const
{
    if (pos.y == 0) {
        return blocks.bedrock;
    }
    const float p = PerlinValue(static_cast<float>(pos.x), static_cast<float>(pos.z), seed);
    // The overload gets the raw noise, while the height comes from the levelled value.
    return GetBlock(pos, p, NoiseToTerrainHeight(TempPerlin(p)), seed);
}

float BiomeEviromentRule::PerlinValue(float x, float z, int seed) const
{
    return TerrainNoise::Get2DPerlin({x, z}, 0.0f, terrainScale, seed);
}

// Lifts noise between 0.3 and 0.4 to 0.4, the sea fraction, which makes a flat shore at sea level.
// With ground 8 and span 15, 0.35 would give 8 + 5 = 13 but gives 14; 0.3 itself is left alone and
// gives 12.
float BiomeEviromentRule::TempPerlin(float perlin) const
{
    return perlin > SHORE_LOW && perlin < SHORE_HIGH ? SHORE_HIGH : perlin;
}

std::shared_ptr<const BluePrint>
BiomeEviromentRule::GetTreeBlueprint(const std::string& uniqueId) const
{
    // `treeBlueprints` is searched first, so its tree wins when both lists hold the same id.
    for (const auto* list : {&treeBlueprints, &standardTrees}) {
        for (const auto& tree : *list) {
            if (tree != nullptr && tree->UniqueId() == uniqueId) {
                return tree;
            }
        }
    }
    return nullptr;
}

} // namespace palomir
