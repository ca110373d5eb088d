// A biome: how a world's terrain is generated, and how its sky and air look.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "voxel/cell/CellWord.h"
#include "voxel/terrain/TerrainBlocks.h"

namespace palomir {

class Material;

class BluePrint;

/// The rule a world was created with. It generates terrain in two ways that differ in places:
/// population fills a whole chunk (what the player sees) and the query answers one cell of a
/// chunk that is not loaded, without trees, filter or edits. The arithmetic of both is part of
/// the world format. Generation is const and thread-safe; the environment fields are data.
class BiomeEviromentRule {
public:
    /// A layer of the query path: applies where y / terrain height lies in [min, max].
    struct Lode {
        uint16_t block = 0;
        float minHeight = 0;
        float maxHeight = 0;
    };
    /// A colour at a time of day (0..1).
    struct GradientKey {
        float time = 0;
        glm::vec4 color{1.0f};
    };
    struct WeatherRate {
        int weather = 0;
        float weight = 0;
    };

    virtual ~BiomeEviromentRule() = default;

    std::string biomeName;
    /// A new world of this biome gets at least this serialize version.
    int minSerializeVersion = -1;
    int solidGroundHeight = 0;
    int baseTerrainHeight = 0;
    float terrainScale = 0;
    /// Tree layouts, chunk-local points (y unused); one is chosen per chunk.
    std::vector<std::vector<glm::ivec3>> treeDistribution;
    /// Trees for points inside 4..11 on both axes, and narrow ones for points near a side.
    std::vector<std::shared_ptr<const BluePrint>> treeBlueprints;
    std::vector<std::shared_ptr<const BluePrint>> standardTrees;
    /// The horizon's colour; the fog ends in it.
    glm::vec4 fogColor{1.0f};
    /// The sky from zenith to horizon, drawn by the sky.
    glm::vec4 skyTopColor{1.0f};
    glm::vec4 skyHorizonColor{1.0f};
    /// The biome's icon, the thumbnail of its worlds: RGBA rows bottom to top.
    int iconSize = 0;
    std::vector<uint8_t> iconPixels;
    float mobRate = 0.03f;
    glm::vec4 lightColorOverride{1.0f};
    std::vector<Lode> lodes;
    /// The fraction of a day that must pass before the weather may change.
    float weatherChangeDelay = 0.5f;
    std::vector<WeatherRate> weatherRateList;
    /// The palette ids generation writes.
    TerrainBlocks blocks;

    /// solidGroundHeight + floor(0.4 · baseTerrainHeight).
    int SeaLevel() const;
    /// solidGroundHeight + floor(baseTerrainHeight · v).
    virtual int NoiseToTerrainHeight(float v) const;

    /// Replaces the day's ambient colour when not empty.
    virtual std::vector<GradientKey> ambientColorOverride() const { return {}; }
    /// The generated block id of one cell, by the query path.
    virtual uint16_t GetBlock(glm::ivec3 pos, int seed) const;
    /// The per-biome rule of the query path.
    virtual uint16_t GetBlock(glm::ivec3 pos, float perlin, int terrainHeight, int seed) const = 0;
    /// The column value of the query path.
    virtual float PerlinValue(float x, float z, int seed) const;
    /// 0.4 inside the shore band (0.3, 0.4), else unchanged.
    virtual float TempPerlin(float perlin) const;
    virtual bool CanGenerateTreeHere(glm::ivec3 pos) const = 0;
    /// A pass over a populated map; nothing by default.
    virtual void BiomeFilter(std::span<CellWord> cells) const {}
    /// Fills a zeroed chunk map of 256·H words (index z + 16x + 256y) whose origin is
    /// `chunkPos`, with plain block ids.
    virtual void PopulateChunkBlock(std::span<CellWord> cells, glm::ivec3 chunkPos,
                                    int seed) const = 0;

    /// Tints the solid chunk material (the first of `chunkMaterials`, the ones the day lights)
    /// with `lightColorOverride`; once, when the world starts.
    void ApplyRule(std::span<const std::shared_ptr<Material>> chunkMaterials) const;

    /// The tree blueprint with this identity, inner trees first.
    std::shared_ptr<const BluePrint> GetTreeBlueprint(const std::string& uniqueId) const;
};

} // namespace palomir
